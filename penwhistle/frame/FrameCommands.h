#pragma once

#include "penwhistle/frame/CharacterFormatCommands.h"
#include "penwhistle/frame/EditCommands.h"
#include "penwhistle/frame/FileCommands.h"
#include "penwhistle/frame/FindCommands.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/FormatCommands.h"
#include "penwhistle/frame/GoCommands.h"
#include "penwhistle/frame/HelpCommands.h"
#include "penwhistle/frame/InsertCommands.h"
#include "penwhistle/frame/ParagraphFormatCommands.h"
#include "penwhistle/frame/QuickFont.h"
#include "penwhistle/frame/RecentFiles.h"
#include "penwhistle/frame/ReopenCommands.h"
#include "penwhistle/frame/RightClickMenu.h"
#include "penwhistle/frame/TableCommands.h"
#include "penwhistle/frame/TextTools.h"
#include "penwhistle/frame/ToolsCommands.h"
#include "penwhistle/frame/ViewCommands.h"
#include "penwhistle/frame/WindowArrangement.h"

namespace penwhistle {

// The frame's commands, one family to a menu (find and replace has its own), each in a file of its own; the menu
// table binds the items to them. A new family becomes a member here and gets its rows in MenuTable.cpp.
struct FrameCommands
{
    FrameCommands(const FrameContext &frame, const FrameBars &bars, FormatBar &formatBar, FindReplacePanel &findPanel)
        : recent(frame)
        , files(frame, recent)
        , reopen(frame, files, recent)
        , edit(frame)
        , find(frame, findPanel)
        , go(frame)
        , text(frame, find)
        , view(frame, bars)
        , insert(frame)
        , format(frame)
        , characters(frame, formatBar)
        , paragraphs(frame, characters)
        , quickFont(formatBar.quickFont())
        , tools(frame)
        , table(frame)
        , windows(frame)
        , help(frame)
        , rightClick(frame)
    {
        files.replaceStraightQuotes = [this] { text.ReplaceStraightQuotes(); };
    }
    FrameCommands(const FrameCommands &) = delete;
    FrameCommands &operator=(const FrameCommands &) = delete;

    RecentFiles recent;
    FileCommands files;
    ReopenCommands reopen;
    EditCommands edit;
    FindCommands find;
    GoCommands go;
    TextTools text;
    ViewCommands view;
    InsertCommands insert;
    FormatCommands format;
    CharacterFormatCommands characters;
    ParagraphFormatCommands paragraphs;
    QuickFont &quickFont; // the format bar's
    ToolsCommands tools;
    TableCommands table;
    WindowArrangement windows;
    HelpCommands help;
    RightClickMenu rightClick;
};

} // namespace penwhistle
