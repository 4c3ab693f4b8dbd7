// The frame's menus in one table. A menu command is one row here and one handler in the file of its family
// (FileCommands.cpp, ViewCommands.cpp, ...); a family that is new becomes a member of FrameCommands.
#include "penwhistle/frame/MenuTable.h"

#include "penwhistle/frame/FrameCommands.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/InsertRules.h"

namespace penwhistle {

namespace {

using Kind = MenuRow::Kind;
using Run = std::function<void()>;
// Whether a check item starts ticked; check() turns it into the row's last field, so the table
// reads Mark::On rather than a bare true.
enum class Mark { Off, On };

// A row for a menu on the bar: it has no parent, a name, a caption, and an optional Run that fires
// as the menu opens, such as the File menu's mnuFile_Click or the shared documentItems. Captions
// are read as UTF-8 so non-ASCII text survives; names are read as Latin-1. The keys field stays
// empty.
MenuRow topMenu(const char *name, const char *caption, Run opens = {})
{
    return {Kind::TopMenu, QString(), QString::fromLatin1(name), QString::fromUtf8(caption), {}, std::move(opens)};
}

// A submenu inside parent; its Run, where given, fires as the submenu opens, which is how the Date
// and Time submenu relabels its items. The rows that follow name it as their parent by this exact
// name.
MenuRow subMenu(const char *parent, const char *name, const char *caption, Run opens = {})
{
    return {Kind::SubMenu, QString::fromLatin1(parent), QString::fromLatin1(name), QString::fromUtf8(caption), {},
        std::move(opens)};
}

// Built like a top menu but marked Popup, and given no parent; the right-click and Find/Replace
// special-character menus are made this way.
MenuRow popup(const char *name, const char *caption, Run opens = {})
{
    return {Kind::Popup, QString(), QString::fromLatin1(name), QString::fromUtf8(caption), {}, std::move(opens)};
}

// A plain command row under parent. keys is its shortcut, an empty QKeySequence for none; run is
// the command, taken by value and moved into the row.
MenuRow item(const char *parent, const char *name, const char *caption, const QKeySequence &keys, Run run)
{
    return {Kind::Item, QString::fromLatin1(parent), QString::fromLatin1(name), QString::fromUtf8(caption), keys,
        std::move(run)};
}

// Item index of a control array, named base + "(" + index + ")".
MenuRow arrayItem(const char *parent, const char *base, int index, const QString &caption, Run run)
{
    // The caption is already a QString, since array captions come from code such as
    // sampleSentenceCaption. For example, base "mnuFileRecent" and index 2 give the name
    // "mnuFileRecent(2)", the form that mnuInsertDateandTime_Click uses to look its items up.
    // Array items have no shortcut unless the caller sets one afterwards, as dateTimeItem does for
    // index 0.
    return {Kind::Item, QString::fromLatin1(parent), QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index),
        caption, {}, std::move(run)};
}

// A checkable item. Mark::On sets the row's last field to true, so the item starts ticked, as the
// View menu's bar and ruler items do; every other check row starts with Mark::Off.
MenuRow check(const char *parent, const char *name, const char *caption, const QKeySequence &keys, Mark mark, Run run)
{
    return {Kind::Check, QString::fromLatin1(parent), QString::fromLatin1(name), QString::fromUtf8(caption), keys,
        std::move(run), mark == Mark::On};
}

MenuRow separator(const char *parent)
{
    // Only kind and parent are set; name, caption, keys and run stay default-constructed, so a
    // separator has an empty name and no command.
    MenuRow row;
    row.kind = Kind::Separator;
    row.parent = QString::fromLatin1(parent);
    return row;
}

// Shortcut builders: ctrl(Qt::Key_N) is Ctrl+N, shift(Qt::Key_F1) is Shift+F1, and
// ctrlShift(Qt::Key_F7) is Ctrl+Shift+F7. Keys with no modifier, such as F3 or Delete, or with
// Alt, are written in the table as a QKeySequence directly.
QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

QKeySequence shift(Qt::Key key)
{
    return QKeySequence(Qt::SHIFT | key);
}

QKeySequence ctrlShift(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | key);
}

} // namespace

// Builds every row of the frame's menus in display order, with each menu or submenu row placed
// before the items that name it as their parent. Every Run holds a reference to a member of
// commands or to menus, so both must outlive the rows and anything built from them. Nothing here
// creates widgets; the vector is returned by value.
std::vector<MenuRow> frameMenuTable(FrameCommands &commands, const FrameMenus &menus)
{
    // Short names for the command families. Each lambda below captures one of them by reference,
    // and so refers straight to the member inside commands.
    FileCommands &file = commands.files;
    EditCommands &edit = commands.edit;
    // The Edit menu is split between two families: Undo Replace and the find items go to find, and
    // the rest go to edit. find also serves the Find/Replace special-character pop-up.
    FindCommands &find = commands.find;
    GoCommands &go = commands.go;
    // text handles Format's Replace DQ, the Tools Extras items, Unlimit Max Length, and the
    // caption refresh as Tools opens.
    TextTools &text = commands.text;
    // view serves the View menu: its opening handler, the bar toggles, the RTF code and mode
    // items, and the ruler.
    ViewCommands &view = commands.view;
    // insert takes the whole Insert menu, the date, sample and accent helpers below included.
    InsertCommands &insert = commands.insert;
    // The Format menu's rows are spread over four families: format for Replace Fonts, Paragraph
    // and Tabs; characters for the character styles; paragraphs for alignment, bullets and the
    // menu's opening handler; and quickFont for the numbered fonts and Toggle Font.
    FormatCommands &format = commands.format;
    CharacterFormatCommands &characters = commands.characters;
    ParagraphFormatCommands &paragraphs = commands.paragraphs;
    QuickFont &quickFont = commands.quickFont;
    ToolsCommands &tools = commands.tools;
    // table answers the Table menu's items; that menu opens with documentItems rather than a
    // handler of its own.
    TableCommands &table = commands.table;
    WindowArrangement &windows = commands.windows;
    // help has a single row, About, and the Help menu has no opening handler.
    HelpCommands &help = commands.help;
    // reopen serves File's Open Recent items and Open Book, and the Tools submenu that makes an
    // Open Book.
    ReopenCommands &reopen = commands.reopen;
    // Item index of the Date and Time submenu. Every item starts with the same placeholder
    // caption, until the submenu's opening handler writes the present time in each format. index
    // is captured by value, since the row's Run outlives this call.
    const auto dateTimeItem = [&insert](int index) {
        MenuRow row = arrayItem("mnuInsertDateandTime", "mnuInsertDateTime", index, QStringLiteral("Date and Time"),
            [&insert, index] { insert.mnuInsertDateTime_Click(index); });
        // F8 is bound to format 0 only; the other fourteen items have no shortcut.
        if (index == 0)
            row.keys = QKeySequence(Qt::Key_F8);
        return row;
    };
    // Item index of the Dummy Text submenu, captioned with the sentence's own caption, "&" access
    // key included; a click inserts sentence index.
    const auto sampleItem = [&insert](int index) {
        return arrayItem("mnuInsertDummyText", "mnuInsertSampleSentence", index, sampleSentenceCaption(index),
            [&insert, index] { insert.mnuInsertSampleSentence_Click(index); });
    };
    // One row of the Accent submenu; the enum value is captured by value and handed to
    // mnuInsertAccent_Click, and the row has no shortcut.
    const auto accentItem = [&insert](const char *name, const char *caption, InsertCommands::Accent accent) {
        return item("mnuInsertAccent", name, caption, {}, [&insert, accent] { insert.mnuInsertAccent_Click(accent); });
    };
    // Item index of Open Recent. All five items start with the caption "[Recent File]", and a
    // click reopens entry index.
    const auto recentItem = [&reopen](int index) {
        return arrayItem("mnuFileOpenRecent", "mnuFileRecent", index, QStringLiteral("[Recent File]"),
            [&reopen, index] { reopen.mnuFileRecent_Click(index); });
    };
    // rightClick serves the context menu's opening handler, its Fonts Used item and its Get Info
    // item; the other context items go through forward.
    RightClickMenu &rightClick = commands.rightClick;
    // the menus that only grey their document items as they open
    const Run documentItems = [&menus] { menus.EnableDocumentMenus(); };
    // an item that runs another menu's item, as the context menu runs the Edit and Format commands
    const auto forward = [&menus](const char *name) -> Run {
        // The target name is copied into the lambda as a QString, so the returned Run keeps no
        // pointer to the literal. menus.runItem then runs that item, so the context menu's Cut,
        // Copy, Paste, Paragraph and Bullet behave exactly as the Edit and Format items they name.
        // Renaming one of those items means changing its forward call as well.
        return [&menus, target = QString::fromLatin1(name)] { menus.runItem(target); };
    };

    // captions that are numbers come from the string table when the load localises the frame
    return {
        topMenu("mnuFile", "1000", [&file] { file.mnuFile_Click(); }),
        item("mnuFile", "mnuFileNew", "1001", ctrl(Qt::Key_N), [&file] { file.mnuFileNew_Click(); }),
        item("mnuFile", "mnuFileNewFromClipboard", "1018", QKeySequence(Qt::Key_F1),
            [&file] { file.mnuFileNewFromClipboard_Click(); }),
        item("mnuFile", "mnuFileOpen", "1002", ctrl(Qt::Key_O), [&file] { file.mnuFileOpen_Click(); }),
        subMenu("mnuFile", "mnuFileOpenRecent", "1009"),
        recentItem(0),
        recentItem(1),
        recentItem(2),
        recentItem(3),
        recentItem(4),
        item("mnuFile", "mnuFileOpenText", "1011", {}, [&file] { file.mnuFileOpenText_Click(); }),
        item("mnuFile", "mnuOpenBook", "1022", {}, [&reopen] { reopen.mnuOpenBook_Click(); }),
        item("mnuFile", "mnuFileClose", "1003", ctrl(Qt::Key_W), [&file] { file.mnuFileClose_Click(); }),
        item("mnuFile", "mnuFileCloseAll", "1023", {}, [&file] { file.mnuFileCloseAll_Click(); }),
        item("mnuFile", "mnuFileRevert", "1033", {}, [&file] { file.mnuFileRevert_Click(); }),
        item("mnuFile", "mnuFileImport", "1035", {}, [&file] { file.mnuFileImport_Click(); }),
        item("mnuFile", "mnuFileGetInfo", "1007", {}, [&file] { file.mnuFileGetInfo_Click(); }),
        separator("mnuFile"),
        item("mnuFile", "mnuFileSave", "1004", ctrl(Qt::Key_S), [&file] { file.mnuFileSave_Click(); }),
        item("mnuFile", "mnuFileSaveAs", "1005", {}, [&file] { file.mnuFileSaveAs_Click(); }),
        item("mnuFile", "mnuFileSaveAll", "1006", shift(Qt::Key_F1), [&file] { file.mnuFileSaveAll_Click(); }),
        item("mnuFile", "mnuFileSaveSelection", "1024", {}, [&file] { file.mnuFileSaveSelection_Click(); }),
        check("mnuFile", "mnuFileAutoSave", "1032", shift(Qt::Key_F2), Mark::Off,
            [&file] { file.mnuFileAutoSave_Click(); }),
        separator("mnuFile"),
        item("mnuFile", "mnuFilePageSetup", "1008", {}, [&file] { file.mnuFilePageSetup_Click(); }),
        item("mnuFile", "mnuFilePrint", "1010", ctrl(Qt::Key_P), [&file] { file.mnuFilePrint_Click(); }),
        separator("mnuFile"),
        item("mnuFile", "mnuFileQuit", "&Quit", ctrl(Qt::Key_Q), [&file] { file.mnuFileQuit_Click(); }),

        topMenu("mnuEdit", "1013", [&edit] { edit.mnuEdit_Click(); }),
        item("mnuEdit", "mnuEditUndo", "1014", {}, [&edit] { edit.mnuEditUndo_Click(); }),
        item("mnuEdit", "mnuEditUndoReplace", "1036", {}, [&find] { find.mnuEditUndoReplace_Click(); }),
        item("mnuEdit", "mnuEditRedo", "1037", {}, [&edit] { edit.mnuEditRedo_Click(); }),
        separator("mnuEdit"),
        item("mnuEdit", "mnuEditCut", "1015", {}, [&edit] { edit.mnuEditCut_Click(); }),
        item("mnuEdit", "mnuEditCopy", "1016", {}, [&edit] { edit.mnuEditCopy_Click(); }),
        item("mnuEdit", "mnuEditAppend", "1038", ctrl(Qt::Key_D), [&edit] { edit.mnuEditAppend_Click(); }),
        item("mnuEdit", "mnuEditPaste", "1017", {}, [&edit] { edit.mnuEditPaste_Click(); }),
        item("mnuEdit", "mnuEditPastePlain", "1039", {}, [&edit] { edit.mnuEditPastePlain_Click(); }),
        separator("mnuEdit"),
        item("mnuEdit", "mnuEditClear", "1040", QKeySequence(Qt::Key_Delete), [&edit] { edit.mnuEditClear_Click(); }),
        item("mnuEdit", "mnuEditDelNextWord", "1041", {}, [&edit] { edit.mnuEditDelNextWord_Click(); }),
        item("mnuEdit", "mnuEditDelPrevWord", "1042", {}, [&edit] { edit.mnuEditDelPrevWord_Click(); }),
        item("mnuEdit", "mnuEditPurge", "1043", {}, [&edit] { edit.mnuEditPurge_Click(); }),
        separator("mnuEdit"),
        item("mnuEdit", "mnuEditSelectAll", "1044", {}, [&edit] { edit.mnuEditSelectAll_Click(); }),
        item("mnuEdit", "mnuEditSelUpTo", "1045", {}, [&edit] { edit.mnuEditSelUpTo_Click(); }),
        item("mnuEdit", "mnuEditSelBefCur", "1046", {}, [&edit] { edit.mnuEditSelBefCur_Click(); }),
        item("mnuEdit", "mnuEditSelAftCur", "1047", {}, [&edit] { edit.mnuEditSelAftCur_Click(); }),
        item("mnuEdit", "mnuEditLineSelect", "1048", QKeySequence(Qt::ALT | Qt::Key_Backspace),
            [&edit] { edit.mnuEditLineSelect_Click(); }),
        item("mnuEdit", "mnuEditSelectNextWord", "1049", {}, [&edit] { edit.mnuEditSelectNextWord_Click(); }),
        item("mnuEdit", "mnuEditSelectPrevWord", "1050", {}, [&edit] { edit.mnuEditSelectPrevWord_Click(); }),
        separator("mnuEdit"),
        check("mnuEdit", "mnuEditFindReplace", "1051", ctrl(Qt::Key_F), Mark::Off,
            [&find] { find.mnuEditFindReplace_Click(); }),
        item("mnuEdit", "mnuEditFindNext", "1052", QKeySequence(Qt::Key_F3), [&find] { find.mnuEditFindNext_Click(); }),
        item("mnuEdit", "mnuEditIncrementalFind", "1053", ctrl(Qt::Key_H),
            [&find] { find.mnuEditIncrementalFind_Click(); }),
        separator("mnuEdit"),
        item("mnuEdit", "mnuEditChgProtection", "1055", {}, [&edit] { edit.mnuEditChgProtection_Click(); }),
        separator("mnuEdit"),
        item("mnuEdit", "mnuEditPreferences", "1056", {}, [&edit] { edit.mnuEditPreferences_Click(); }),

        topMenu("mnuView", "&View", [&view] { view.mnuView_Click(); }),
        check("mnuView", "mnuViewToolbar", "&Toolbar", {}, Mark::On, [&view] { view.mnuViewToolbar_Click(); }),
        check("mnuView", "mnuViewFormatBar", "&Format Bar", {}, Mark::On, [&view] { view.mnuViewFormatBar_Click(); }),
        check("mnuView", "mnuViewAccentsBar", "&Symbol Bar", {}, Mark::On, [&view] { view.mnuViewAccentsBar_Click(); }),
        check("mnuView", "mnuViewStatusBar", "Status &Bar", {}, Mark::On, [&view] { view.mnuViewStatusBar_Click(); }),
        separator("mnuView"),
        subMenu("mnuView", "mnuViewRTF", "1064"),
        item("mnuViewRTF", "mnuViewRTFCode(0)", "1065", {}, [&view] { view.mnuViewRTFCode_Click(0); }),
        item("mnuViewRTF", "mnuViewRTFCode(1)", "1066", {}, [&view] { view.mnuViewRTFCode_Click(1); }),
        separator("mnuView"),
        check("mnuView", "mnuViewMode(0)", "1067", {}, Mark::Off, [&view] { view.mnuViewMode_Click(0); }),
        check("mnuView", "mnuViewMode(1)", "1068", {}, Mark::Off, [&view] { view.mnuViewMode_Click(1); }),
        check("mnuView", "mnuViewMode(2)", "1069", {}, Mark::Off, [&view] { view.mnuViewMode_Click(2); }),
        separator("mnuView"),
        check("mnuView", "mnuViewRuler", "&Ruler", {}, Mark::On, [&view] { view.mnuViewRuler_Click(); }),

        topMenu("mnuGo", "1071", documentItems),
        item("mnuGo", "mnuEditGoTo", "1072", {}, [&go] { go.mnuEditGoTo_Click(); }),
        item("mnuGo", "mnuGoToEnd", "1073", {}, [&go] { go.mnuGoToEnd_Click(); }),
        separator("mnuGo"),
        item("mnuGo", "mnuGoToLineAbove", "1074", {}, [&go] { go.mnuGoToLineAbove_Click(); }),
        item("mnuGo", "mnuGoToLineBelow", "1075", {}, [&go] { go.mnuGoToLineBelow_Click(); }),
        item("mnuGo", "mnuGoToNextWord", "1076", {}, [&go] { go.mnuGoToNextWord_Click(); }),
        item("mnuGo", "mnuGoToPrevWord", "1077", {}, [&go] { go.mnuGoToPrevWord_Click(); }),
        separator("mnuGo"),
        item("mnuGo", "mnuGoTo", "1078", {}, [&go] { go.mnuGoTo_Click(); }),
        item("mnuGo", "mnuGoToLine", "1079", {}, [&go] { go.mnuGoToLine_Click(); }),

        topMenu("mnuInsert", "1080", documentItems),
        item("mnuInsert", "mnuInsertImage", "1081", {}, [&insert] { insert.mnuInsertImage_Click(); }),
        item("mnuInsert", "mnuInsertObject", "1082", {}, [&insert] { insert.mnuInsertObject_Click(); }),
        separator("mnuInsert"),
        item("mnuInsert", "mnuInsertNonbreakingSpace", "1083", {},
            [&insert] { insert.mnuInsertNonbreakingSpace_Click(); }),
        // the items show the present time in their formats once the submenu has been opened
        subMenu("mnuInsert", "mnuInsertDateandTime", "1084", [&insert] { insert.mnuInsertDateandTime_Click(); }),
        dateTimeItem(0),
        dateTimeItem(1),
        dateTimeItem(2),
        dateTimeItem(3),
        dateTimeItem(4),
        dateTimeItem(5),
        dateTimeItem(6),
        dateTimeItem(7),
        dateTimeItem(8),
        dateTimeItem(9),
        dateTimeItem(10),
        dateTimeItem(11),
        dateTimeItem(12),
        dateTimeItem(13),
        dateTimeItem(14),
        subMenu("mnuInsert", "mnuInsertDummyText", "1085"),
        sampleItem(0),
        sampleItem(1),
        sampleItem(2),
        sampleItem(3),
        sampleItem(4),
        item("mnuInsert", "mnuInsertKS", "1086", {}, [&insert] { insert.mnuInsertKS_Click(); }),
        item("mnuInsert", "mnuInsertCharacter", "1087", shift(Qt::Key_F4),
            [&insert] { insert.mnuInsertCharacter_Click(); }),
        item("mnuInsert", "mnuInsertUSymbol", "1088", {}, [&insert] { insert.mnuInsertUSymbol_Click(); }),
        separator("mnuInsert"),
        item("mnuInsert", "mnuInsertCitation", "1089", {}, [&insert] { insert.mnuInsertCitation_Click(); }),
        subMenu("mnuInsert", "mnuInsertHTMLXML", "1090"),
        item("mnuInsertHTMLXML", "mnuInsertStartingHTML", "1093", {},
            [&insert] { insert.mnuInsertStartingHTML_Click(); }),
        item("mnuInsertHTMLXML", "mnuInsertSGMLCurrentFontInfo", "1094", {},
            [&insert] { insert.mnuInsertSGMLCurrentFontInfo_Click(); }),
        separator("mnuInsert"),
        subMenu("mnuInsert", "mnuInsertAccent", "1092"),
        accentItem("mnuInsertAccentAcute", "1095", InsertCommands::Accent::Acute),
        accentItem("mnuInsertAccentGrave", "1096", InsertCommands::Accent::Grave),
        accentItem("mnuInsertAccentTilde", "1097", InsertCommands::Accent::Tilde),
        accentItem("mnuInsertAccentUmlaut", "1098", InsertCommands::Accent::Umlaut),
        accentItem("mnuInsertAccentCedilla", "1099", InsertCommands::Accent::Cedilla),
        accentItem("mnuInsertAccentCaret", "1100", InsertCommands::Accent::Circumflex),

        topMenu("mnuFormat", "F&ormat", [&paragraphs] { paragraphs.mnuFormat_Click(); }),
        subMenu("mnuFormat", "mnuFormatFontsInDocument", "1103"),
        item("mnuFormatFontsInDocument", "mnuFormatFontsInDocumentFont(0)", "Font", {},
            [&characters] { characters.mnuFormatFontsInDocumentFont_Click(0); }),
        subMenu("mnuFormat", "mnuFormatUseFont", "1104"),
        item("mnuFormatUseFont", "mnuFormatUseFontNumber(0)", "1120", {},
            [&quickFont] { quickFont.mnuFormatUseFontNumber_Click(0); }),
        item("mnuFormatUseFont", "mnuFormatUseFontNumber(1)", "&2", {},
            [&quickFont] { quickFont.mnuFormatUseFontNumber_Click(1); }),
        item("mnuFormatUseFont", "mnuFormatUseFontNumber(2)", "&3", {},
            [&quickFont] { quickFont.mnuFormatUseFontNumber_Click(2); }),
        item("mnuFormatUseFont", "mnuFormatUseFontNumber(3)", "1121", {},
            [&quickFont] { quickFont.mnuFormatUseFontNumber_Click(3); }),
        item("mnuFormat", "mnuFormatToggleFont", "1102", ctrl(Qt::Key_G),
            [&quickFont] { quickFont.mnuFormatToggleFont_Click(); }),
        item("mnuFormat", "mnuFormatReplaceFonts", "1105", {}, [&format] { format.mnuFormatReplaceFonts_Click(); }),
        separator("mnuFormat"),
        subMenu("mnuFormat", "mnuFormatFontScript", "1107"),
        item("mnuFormatFontScript", "mnuFormatSuperscript", "1122", {},
            [&characters] { characters.mnuFormatSuperscript_Click(); }),
        item("mnuFormatFontScript", "mnuFormatSubscript", "1123", {},
            [&characters] { characters.mnuFormatSubscript_Click(); }),
        subMenu("mnuFormat", "mnuFormatFontCase", "1108"),
        item("mnuFormatFontCase", "mnuFormatCaseUppercase", "1124", {},
            [&characters] { characters.mnuFormatCaseUppercase_Click(); }),
        item("mnuFormatFontCase", "mnuFormatCaseLowercase", "1125", {},
            [&characters] { characters.mnuFormatCaseLowercase_Click(); }),
        item("mnuFormatFontCase", "mnuFormatCaseToggleCaps", "1127", {},
            [&characters] { characters.mnuFormatCaseToggleCaps_Click(); }),
        subMenu("mnuFormat", "mnuFormatStyle", "1112"),
        check("mnuFormatStyle", "mnuFormatBold", "1130", ctrl(Qt::Key_B), Mark::Off,
            [&characters] { characters.mnuFormatBold_Click(); }),
        check("mnuFormatStyle", "mnuFormatItalic", "1131", ctrl(Qt::Key_I), Mark::Off,
            [&characters] { characters.mnuFormatItalic_Click(); }),
        check("mnuFormatStyle", "mnuFormatUnderline", "1132", ctrl(Qt::Key_U), Mark::Off,
            [&characters] { characters.mnuFormatUnderline_Click(); }),
        check("mnuFormatStyle", "mnuFormatstrikethru", "1133", {}, Mark::Off,
            [&characters] { characters.mnuFormatstrikethru_Click(); }),
        separator("mnuFormatStyle"),
        subMenu("mnuFormatStyle", "mnuFormatUnderlineStyle", "1113"),
        item("mnuFormatUnderlineStyle", "mnuFormatUnderlineStyleSub(0)", "1120", {},
            [&characters] { characters.mnuFormatUnderlineStyleSub_Click(0); }),
        item("mnuFormatUnderlineStyle", "mnuFormatUnderlineStyleSub(1)", "1134", {},
            [&characters] { characters.mnuFormatUnderlineStyleSub_Click(1); }),
        item("mnuFormatUnderlineStyle", "mnuFormatUnderlineStyleSub(2)", "1135", {},
            [&characters] { characters.mnuFormatUnderlineStyleSub_Click(2); }),
        item("mnuFormatUnderlineStyle", "mnuFormatUnderlineStyleSub(3)", "1136", {},
            [&characters] { characters.mnuFormatUnderlineStyleSub_Click(3); }),
        item("mnuFormatUnderlineStyle", "mnuFormatUnderlineStyleSub(4)", "1137", {},
            [&characters] { characters.mnuFormatUnderlineStyleSub_Click(4); }),
        item("mnuFormatUnderlineStyle", "mnuFormatUnderlineStyleSub(5)", "1138", {},
            [&characters] { characters.mnuFormatUnderlineStyleSub_Click(5); }),
        item("mnuFormatUnderlineStyle", "mnuFormatUnderlineStyleSub(6)", "1139", {},
            [&characters] { characters.mnuFormatUnderlineStyleSub_Click(6); }),
        subMenu("mnuFormat", "mnuFormatHighlight(0)", "1115"),
        item("mnuFormatHighlight(0)", "mnuFormatHighlight1", "1115", ctrl(Qt::Key_K),
            [&characters] { characters.mnuFormatHighlight1_Click(); }),
        item("mnuFormatHighlight(0)", "mnuFormatHC", "1147", {}, [&characters] { characters.mnuFormatHC_Click(); }),
        separator("mnuFormat"),
        subMenu("mnuFormat", "mnuFormatAlignment", "1114"),
        check("mnuFormatAlignment", "mnuFormatAlignLeft", "1140", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatAlignLeft_Click(); }),
        check("mnuFormatAlignment", "mnuFormatAlignCenter", "1141", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatAlignCenter_Click(); }),
        check("mnuFormatAlignment", "mnuFormatAlignRight", "1142", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatAlignRight_Click(); }),
        check("mnuFormatAlignment", "mnuFormatAlignJustify", "1143", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatAlignJustify_Click(); }),
        item("mnuFormat", "mnuFormatBullet", "1110", {}, [&paragraphs] { paragraphs.mnuFormatBullet_Click(); }),
        subMenu(
            "mnuFormat", "mnuFormatBulletStyle", "1111", [&paragraphs] { paragraphs.mnuFormatBulletStyle_Click(); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSub(0)", "&Off", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSub_Click(0); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSub(1)", "\xE2\x80\xA2", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSub_Click(1); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSub(2)", "1, 2, 3", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSub_Click(2); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSub(3)", "a, b, c", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSub_Click(3); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSub(4)", "A, B, C", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSub_Click(4); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSub(5)", "&i, ii, iii", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSub_Click(5); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSub(6)", "&I, II, III", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSub_Click(6); }),
        separator("mnuFormatBulletStyle"),
        item("mnuFormatBulletStyle", "mnuFormatBulletStyleSuffix(0)", "1112", {}, {}),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSuffix(1)", "1) 2) 3)", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSuffix_Click(1); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSuffix(2)", "(1) (2) (3)", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSuffix_Click(2); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSuffix(3)", "1. 2. 3.", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSuffix_Click(3); }),
        check("mnuFormatBulletStyle", "mnuFormatBulletStyleSuffix(4)", "1 2 3", {}, Mark::Off,
            [&paragraphs] { paragraphs.mnuFormatBulletStyleSuffix_Click(4); }),
        item("mnuFormat", "mnuFormatParagraph", "1106", {}, [&format] { format.mnuFormatParagraph_Click(); }),
        item("mnuFormat", "mnuFormatTabs", "1119", ctrl(Qt::Key_T), [&format] { format.mnuFormatTabs_Click(); }),
        item("mnuFormat", "mnuFormatReplaceDQ", "1118", {}, [&text] { text.mnuFormatReplaceDQ_Click(); }),
        separator("mnuFormat"),
        item("mnuFormat", "mnuFormatRealQuotes", "1116", {}, [&characters] { characters.mnuFormatRealQuotes_Click(); }),

        topMenu("mnuTools", "1148",
            [&tools, &text] {
                // The Tools menu opens in two steps: first the family's own opening handler, then
                // TextTools' caption refresh.
                tools.mnuTools_Click();
                // Called after mnuTools_Click, so the max-length caption is refreshed last.
                text.refreshMaxLengthCaption();
            }),
        item("mnuTools", "mnuToolsDocStatistics", "1149", {}, [&tools] { tools.mnuToolsDocStatistics_Click(); }),
        check("mnuTools", "mnuToolsLiveWC", "1151", {}, Mark::Off, [&tools] { tools.mnuToolsLiveWC_Click(); }),
        separator("mnuTools"),
        subMenu("mnuTools", "mnuToolsExtras", "1152"),
        item("mnuToolsExtras", "mnuToolsExtrasReverse", "1153", {}, [&text] { text.mnuToolsExtrasReverse_Click(); }),
        item("mnuToolsExtras", "mnuToolsExtrasShowFrequency", "1154", {},
            [&text] { text.mnuToolsExtrasShowFrequency_Click(); }),
        item("mnuTools", "mnuToolsUnlimitMaxLength", "1156", {}, [&text] { text.mnuToolsUnlimitMaxLength_Click(); }),
        separator("mnuTools"),
        subMenu("mnuTools", "mnuToolsMakeOpenBookFrom", "1157"),
        item("mnuToolsMakeOpenBookFrom", "mnuToolsMakeOpenBookFromRecentFiles", "1158", {},
            [&reopen] { reopen.mnuToolsMakeOpenBookFromRecentFiles_Click(); }),
        item("mnuToolsMakeOpenBookFrom", "mnuToolsMakeOpenBookFromCurrentFiles", "1159", {},
            [&reopen] { reopen.mnuToolsMakeOpenBookFromCurrentFiles_Click(); }),

        topMenu("mnuTable", "&Table", documentItems),
        item("mnuTable", "mnuTableInsert", "1161", {}, [&table] { table.mnuTableInsert_Click(); }),
        check("mnuTable", "mnuTableElastic", "&Elastic Table", {}, Mark::Off,
            [&table] { table.mnuTableElastic_Click(); }),
        separator("mnuTable"),
        item("mnuTable", "mnuTableAddColumn", "&Add Column", {}, [&table] { table.mnuTableAddColumn_Click(); }),

        topMenu("mnuWindow", "&Window", [&windows] { windows.mnuWindow_Click(); }),
        item("mnuWindow", "mnuWindowRestoreDown", "Restore &Down", {},
            [&windows] { windows.mnuWindowRestoreDown_Click(); }),
        item("mnuWindow", "mnuWindowRestoreUp", "Restore &Up", {}, [&windows] { windows.mnuWindowRestoreUp_Click(); }),
        item("mnuWindow", "mnuWindowMinimize", "&Minimize", {}, [&windows] { windows.mnuWindowMinimize_Click(); }),
        item("mnuWindow", "mnuWindowMinimizeAll", "Minimize &All", {},
            [&windows] { windows.mnuWindowMinimizeAll_Click(); }),
        item("mnuWindow", "mnuWindowNext", "&Next", {}, [&windows] { windows.mnuWindowNext_Click(); }),
        separator("mnuWindow"),
        item("mnuWindow", "mnuWindowCascade", "&Cascade", ctrl(Qt::Key_F11),
            [&windows] { windows.mnuWindowCascade_Click(); }),
        item("mnuWindow", "mnuWindowTileHorizontal", "Tile &Horizontal", ctrlShift(Qt::Key_F7),
            [&windows] { windows.mnuWindowTileHorizontal_Click(); }),
        item("mnuWindow", "mnuWindowTileVertical", "Tile &Vertical", ctrlShift(Qt::Key_F8),
            [&windows] { windows.mnuWindowTileVertical_Click(); }),
        item("mnuWindow", "mnuWindowArrangeIcons", "&Arrange Icons", ctrl(Qt::Key_F9),
            [&windows] { windows.mnuWindowArrangeIcons_Click(); }),

        topMenu("mnuHelp", "&Help"),
        item("mnuHelp", "mnuHelpAbout", "1034", {}, [&help] { help.mnuHelpAbout_Click(); }),

        // pop-up menus only; they never stand on the menu bar
        popup("mnuRightClick", "RightClick", [&rightClick] { rightClick.mnuRightClick_Click(); }),
        item("mnuRightClick", "mnuRightClickCut", "1015", {}, forward("mnuEditCut")),
        item("mnuRightClick", "mnuRightClickCopy", "1016", {}, forward("mnuEditCopy")),
        item("mnuRightClick", "mnuRightClickPaste", "1017", {}, forward("mnuEditPaste")),
        separator("mnuRightClick"),
        subMenu("mnuRightClick", "mnuRightClickFontsUsed", "1103"),
        item("mnuRightClickFontsUsed", "mnuRightClickFontsUsedFont(0)", "Font", {},
            [&rightClick] { rightClick.mnuRightClickFontsUsedFont_Click(0); }),
        item("mnuRightClick", "mnuRightClickParagraph", "1106", {}, forward("mnuFormatParagraph")),
        item("mnuRightClick", "mnuRightClickSwitchBullet", "1110", {}, forward("mnuFormatBullet")),
        separator("mnuRightClick"),
        item("mnuRightClick", "mnuRightClickGetInfo", "1007", {},
            [&rightClick] { rightClick.mnuRightClickGetInfo_Click(); }),
        popup("mnuFindRplcSpecial", "FindRplcSpecial"),
        item("mnuFindRplcSpecial", "mnuFindRplcSpecialChar(0)", "1170", {},
            [&find] { find.mnuFindRplcSpecialChar_Click(0); }),
        item("mnuFindRplcSpecial", "mnuFindRplcSpecialChar(1)", "1171", {},
            [&find] { find.mnuFindRplcSpecialChar_Click(1); }),
    };
}

// A fixed list of item and submenu names, grouped by menu. The static local is built once, on the
// first call, with thread-safe initialisation, and the same vector is returned by reference on
// every call. mnuEditGoTo stands among the Edit names even though the table places it under Go,
// and File and Insert names each appear in two places.
const std::vector<QString> &documentMenuNames()
{
    static const std::vector<QString> names = [] {
        // Entries use the table's names exactly, the array index in brackets included, as in
        // "mnuViewMode(0)" and "mnuFormatHighlight(0)".
        const char *const list[] = {// File
            "mnuFileClose", "mnuFileCloseAll", "mnuFilePrint", "mnuFileRevert", "mnuFileAutoSave", "mnuFileSave",
            "mnuFileSaveAll", "mnuFileSaveAs", "mnuFileSaveSelection",
            // Edit, with Go's "Beginning" among them
            "mnuEditAppend", "mnuEditChgProtection", "mnuEditClear", "mnuEditCopy", "mnuEditCut", "mnuEditDelNextWord",
            "mnuEditDelPrevWord", "mnuEditFindNext", "mnuEditFindReplace", "mnuEditGoTo", "mnuEditIncrementalFind",
            "mnuEditLineSelect", "mnuEditPaste", "mnuEditPastePlain", "mnuEditRedo", "mnuEditUndoReplace",
            "mnuEditSelAftCur", "mnuEditSelBefCur", "mnuEditSelectAll", "mnuEditSelectNextWord",
            "mnuEditSelectPrevWord", "mnuEditSelUpTo", "mnuEditUndo",
            // File again
            "mnuFilePageSetup",
            // View
            "mnuViewRTF", "mnuViewMode(0)", "mnuViewMode(1)", "mnuViewMode(2)", "mnuViewRuler",
            // Go
            "mnuGoTo", "mnuGoToEnd", "mnuGoToLine", "mnuGoToLineAbove", "mnuGoToLineBelow", "mnuGoToNextWord",
            "mnuGoToPrevWord",
            // Insert
            "mnuInsertAccent", "mnuInsertCharacter", "mnuInsertCitation", "mnuInsertDateandTime", "mnuInsertDummyText",
            "mnuInsertHTMLXML", "mnuInsertNonbreakingSpace", "mnuInsertObject", "mnuInsertSGMLCurrentFontInfo",
            "mnuInsertUSymbol", "mnuInsertKS",
            // Format
            "mnuFormatUnderlineStyle", "mnuFormatReplaceFonts", "mnuFormatFontsInDocument", "mnuFormatAlignment",
            "mnuFormatBullet", "mnuFormatCaseLowercase", "mnuFormatCaseUppercase", "mnuFormatCaseToggleCaps",
            "mnuFormatFontCase", "mnuFormatFontScript", "mnuFormatHC", "mnuFormatHighlight(0)", "mnuFormatParagraph",
            "mnuFormatBulletStyle", "mnuFormatRealQuotes", "mnuFormatReplaceDQ", "mnuFormatstrikethru",
            "mnuFormatStyle", "mnuFormatTabs", "mnuFormatToggleFont", "mnuFormatUseFont",
            // Tools
            "mnuToolsDocStatistics", "mnuToolsExtras", "mnuToolsLiveWC", "mnuToolsMakeOpenBookFromCurrentFiles",
            "mnuToolsUnlimitMaxLength",
            // Table
            "mnuTableAddColumn", "mnuTableElastic", "mnuTableInsert",
            // Insert again
            "mnuInsertImage"};
        // The Latin-1 literals are copied into QStrings once, so callers compare against QString
        // names without converting them on each call.
        std::vector<QString> all;
        for (const char *name : list)
            all.push_back(QString::fromLatin1(name));
        return all;
    }();
    return names;
}

// Pairs an item's name with shortcut text for 36 items, none of which has a key bound in
// frameMenuTable. The pairs are pointers to literals in a static array, so the returned span stays
// valid for the whole run of the program.
std::span<const std::pair<const char *, const char *>> shortcutCaptions()
{
    // The texts are captions only, written as they are to be shown, such as "Ctrl+Bksp"; nothing
    // in this function binds these keys.
    static const std::pair<const char *, const char *> captions[] = {
        {"mnuFileCloseAll", "Ctrl+Shift+W"},
        {"mnuFileSaveAs", "Ctrl+Shift+S"},
        {"mnuInsertNonbreakingSpace", "Ctrl+Space"},
        {"mnuEditDelPrevWord", "Ctrl+Bksp"},
        {"mnuEditDelNextWord", "Ctrl+Del"},
        {"mnuGoToEnd", "Ctrl+End"},
        {"mnuEditGoTo", "Ctrl+Home"},
        {"mnuGoToLineAbove", "Ctrl+Up"},
        {"mnuGoToLineBelow", "Ctrl+Down"},
        {"mnuInsertAccentGrave", "Ctrl+`"},
        {"mnuInsertAccentAcute", "Ctrl+'"},
        {"mnuInsertAccentTilde", "Ctrl+Shift+`"},
        {"mnuInsertAccentUmlaut", "Ctrl+;"},
        {"mnuInsertAccentCaret", "Ctrl+Shift+6"},
        {"mnuInsertAccentCedilla", "Ctrl+,"},
        {"mnuGoToPrevWord", "Ctrl+Left"},
        {"mnuGoToNextWord", "Ctrl+Right"},
        {"mnuEditSelectAll", "Ctrl+A"},
        {"mnuFormatCaseToggleCaps", "Ctrl+Shift+A"},
        {"mnuWindowNext", "Ctrl+F6"},
        {"mnuFormatAlignLeft", "Ctrl+L"},
        {"mnuFormatAlignCenter", "Ctrl+E"},
        {"mnuFormatAlignRight", "Ctrl+R"},
        {"mnuFormatAlignJustify", "Ctrl+J"},
        {"mnuFormatSuperscript", "Ctrl+Shift+="},
        {"mnuFormatSubscript", "Ctrl+="},
        {"mnuEditCopy", "Ctrl+C"},
        {"mnuEditPaste", "Ctrl+V"},
        {"mnuEditCut", "Ctrl+X"},
        {"mnuEditSelectNextWord", "Alt+Right"},
        {"mnuEditSelectPrevWord", "Alt+Left"},
        {"mnuFormatBullet", "Ctrl+Shift+L"},
        {"mnuFormatUseFontNumber(0)", "Alt+1"},
        {"mnuFormatUseFontNumber(1)", "Alt+2"},
        {"mnuFormatUseFontNumber(2)", "Alt+3"},
        {"mnuFormatUseFontNumber(3)", "Alt+4"},
    };
    // The array converts to a span over all its pairs, with the length taken from the array's
    // type.
    return captions;
}

} // namespace penwhistle
