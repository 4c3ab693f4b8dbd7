#pragma once

class QWidget;

namespace qel {

// Makes a page view (WebView) known to screen readers as its page's document with the page's headings, text and
// links, followed by the view's own controls (the find prompt). The engine builds a page's tree only while an
// assistive technology is active (and on Linux only when its start-up settings allow it: prepareWebEngine), so
// pages cost nothing more otherwise. The engine marks the document of every page as focused, whichever widget has
// the focus: here a page's document says so only while its view has the focus. Each view calls it when it is made.
void exposePageView(QWidget *view);

} // namespace qel
