#!/usr/bin/env python3
"""Writes the language-learning section's pages into data/learning/docv/ from data/learning/sources/.

Lessons: sources/<page>.html holds the body of a page (its first <h1> is the title); it becomes docv/<page>.mht
(MHTML with CR LF line ends) or, for doc_pen.ind, the plain page docv/doc_pen.ind.htm.
Picture dictionary: sources/pictures.txt describes each category and, per word, a small drawing; each
category becomes docv/<category>.mht, a grid of pictures (SVG parts of the archive) with the English and the
Indonesian word.

Run it after changing a source: python3 tools/learningdata/make_learning_pages.py"""
import base64
import html
import os
import quopri
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'learning')
SOURCES = os.path.join(ROOT, 'sources')
OUT = os.path.join(ROOT, 'docv')
BASE = 'file:///qeldictionary/docv/'

LESSONS = ['tense16', 'avsbr', 'most_common_ind', 'classi_ind', 'numeric']
PLAIN_LESSONS = ['doc_pen.ind']

STYLE = """body { font-family: Verdana, Tahoma, sans-serif; font-size: 10pt; margin: 14px; color: #222; }
h1 { font-size: 15pt; color: #8a1010; margin: 0 0 6px 0; }
h2 { font-size: 11.5pt; color: #1f4e9a; margin: 16px 0 4px 0; }
p.note { color: #555; margin: 2px 0 10px 0; }
table { border-collapse: collapse; width: 100%; margin-bottom: 8px; }
th { background: #1f4e9a; color: #fff; text-align: left; padding: 3px 6px; }
td { border-bottom: 1px solid #d8dee9; padding: 3px 6px; vertical-align: top; }
tr:nth-child(even) td { background: #f3f6fb; }
.grid { display: flex; flex-wrap: wrap; gap: 12px; }
.card { width: 150px; border: 1px solid #d8dee9; border-radius: 6px; padding: 8px; text-align: center;
        background: #fbfcfe; }
.card img { width: 110px; height: 110px; }
.en { font-weight: bold; font-size: 11pt; margin-top: 4px; }
.id { color: #8a1010; font-size: 10pt; }
"""


def page(title, body, lang):
    return ('<!DOCTYPE html>\n<html lang="%s">\n<head>\n<meta charset="utf-8">\n<title>%s</title>\n'
            '<style>\n%s</style>\n</head>\n<body>\n%s\n</body>\n</html>\n') % (lang, html.escape(title), STYLE, body)


def title_of(body):
    match = re.search(r'<h1>(.*?)</h1>', body, re.S)
    return html.unescape(re.sub(r'<[^>]+>', '', match.group(1))) if match else 'qelDictionary'


def mime_lines(boundary, title):
    return ['From: <Saved by qelDictionary>', 'Subject: ' + title, 'Date: Mon, 17 Dec 2012 08:00:00 +0700',
            'MIME-Version: 1.0', 'Content-Type: multipart/related;', '\ttype="text/html";',
            '\tboundary="%s"' % boundary, '', 'This is a multi-part message in MIME format.', '']


def write_mht(name, title, text, parts=()):
    """parts: (content type, content id, bytes) packed base64 after the page, referenced as cid: addresses."""
    boundary = '----=_NextPart_qel_learning_' + name.replace('.', '_')
    lines = mime_lines(boundary, title)
    lines += ['--' + boundary, 'Content-Type: text/html; charset="utf-8"',
              'Content-Transfer-Encoding: quoted-printable', 'Content-Location: ' + BASE + name + '.htm', '']
    lines += quopri.encodestring(text.encode('utf-8')).decode('ascii').split('\n')
    for content_type, content_id, data in parts:
        encoded = base64.encodebytes(data).decode('ascii').rstrip('\n').split('\n')
        lines += ['', '--' + boundary, 'Content-Type: ' + content_type, 'Content-Transfer-Encoding: base64',
                  'Content-ID: <%s>' % content_id, ''] + encoded
    lines += ['', '--' + boundary + '--', '']
    with open(os.path.join(OUT, name + '.mht'), 'wb') as f:
        f.write('\r\n'.join(lines).encode('ascii'))


def read_source(name):
    with open(os.path.join(SOURCES, name), encoding='utf-8') as f:
        return f.read()


# Drawings: one shape a line, in a 100 x 100 box.
#   c cx cy r fill          circle          e cx cy rx ry fill     ellipse
#   r x y w h fill [rx]     rectangle       p x,y x,y ... fill     polygon
#   l x1 y1 x2 y2 colour w  line            a d=PATH fill [stroke w] any path
def svg_shape(op, args):
    if op == 'c':
        return '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % tuple(args[:4])
    if op == 'e':
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % tuple(args[:5])
    if op == 'r':
        radius = args[5] if len(args) > 5 else '0'
        return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s" rx="%s"/>' % (*args[:5], radius)
    if op == 'p':
        return '<polygon points="%s" fill="%s"/>' % (' '.join(args[:-1]), args[-1])
    if op == 'l':
        return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                % tuple(args[:6]))
    if op == 'a':
        path, fill = args[0], args[1]
        stroke = ' stroke="%s" stroke-width="%s" stroke-linecap="round"' % (args[2], args[3]) if len(args) > 3 else ''
        return '<path d="%s" fill="%s"%s/>' % (path, fill, stroke)
    raise ValueError('unknown shape ' + op)


def svg(shapes):
    body = '\n'.join(svg_shape(op, args) for op, args in shapes)
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="110" height="110">\n'
            '<rect width="100" height="100" fill="#eef3fa" rx="8"/>\n%s\n</svg>\n' % body).encode('utf-8')


def read_pictures():
    """[(file, English title, Indonesian title, [(English, Indonesian, shapes)])]"""
    categories = []
    for raw in read_source('pictures.txt').splitlines():
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        if line.startswith('=='):
            name, english, indonesian = [x.strip() for x in line[2:].split('|')]
            categories.append((name, english, indonesian, []))
        elif line.startswith('-'):
            english, indonesian = [x.strip() for x in line[1:].split('|')]
            categories[-1][3].append((english, indonesian, []))
        else:
            if line.startswith('a '):
                _, rest = line.split(' ', 1)
                path, rest = rest.split('"', 2)[1], rest.split('"', 2)[2].split()
                categories[-1][3][-1][2].append(('a', [path] + rest))
            else:
                op, *args = line.split()
                categories[-1][3][-1][2].append((op, args))
    return categories


def picture_page(name, english, indonesian, words):
    cards, parts = [], []
    for word, meaning, shapes in words:
        slug = re.sub(r'[^a-z0-9]+', '-', word.lower()).strip('-')
        # the engine serves an archive's parts by content id; file addresses would count as local files
        content_id = '%s.%s@qeldictionary' % (slug, name)
        parts.append(('image/svg+xml', content_id, svg(shapes)))
        cards.append('<div class="card"><img src="cid:%s" alt="%s"><div class="en">%s</div><div class="id">%s</div></div>'
                     % (content_id, html.escape(word), html.escape(word), html.escape(meaning)))
    body = ('<h1>%s - %s</h1>\n<p class="note">Picture dictionary: the English word in black, the Indonesian word '
            'in red. / Kamus bergambar: kata bahasa Inggris berwarna hitam, kata bahasa Indonesia berwarna merah.</p>\n'
            '<div class="grid">\n%s\n</div>') % (html.escape(english), html.escape(indonesian), '\n'.join(cards))
    write_mht(name, english + ' - ' + indonesian, page(english + ' - ' + indonesian, body, 'en'), parts)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in LESSONS:
        body = read_source(name + '.html')
        write_mht(name, title_of(body), page(title_of(body), body, 'en'))
    for name in PLAIN_LESSONS:
        body = read_source(name + '.html')
        with open(os.path.join(OUT, name + '.htm'), 'w', encoding='utf-8', newline='\n') as f:
            f.write(page(title_of(body), body, 'id'))
    for category in read_pictures():
        picture_page(*category)


if __name__ == '__main__':
    main()
