// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/MenuAccessKeys.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace velkaro;

namespace {

// One menu before and after: marked[i] is what captions[i] must become.
struct Case {
    const char* what;
    QStringList captions;
    QStringList marked;
};

// Keys already marked anywhere in the menu are taken first. Then each unmarked caption, in order,
// gets its first letter or digit that is still free: "Save" takes S, so "Solve" passes over it and
// takes o.
TEST(MenuAccessKeys, EachEntryWithoutAKeyGetsItsFirstCharacterThatNoSiblingUses) {
    const Case cases[] = {
        {"the File submenu", {"Load", "Save", "Clear"}, {"&Load", "&Save", "&Clear"}},
        {"a taken first letter", {"Save", "Solve"}, {"&Save", "S&olve"}},
        {"an explicit key comes first", {"&Solve", "Save"}, {"&Solve", "S&ave"}},
        {"an explicit key of a later sibling is taken too",
         {"Save", "&Solve"},
         {"S&ave", "&Solve"}},
        {"letters compared without case", {"load", "Lap"}, {"&load", "L&ap"}},
        {"explicit keys stay as written",
         {"&File", "&Build", "&Generate", "&Solve", "&About", "&Quit"},
         {"&File", "&Build", "&Generate", "&Solve", "&About", "&Quit"}},
        {"the Generate levels stay as written",
         {"Level &1 - Beginner", "Level &2 - Newbie"},
         {"Level &1 - Beginner", "Level &2 - Newbie"}},
        {"a doubled ampersand is a plain one", {"Rock&&Roll", "Rap"}, {"&Rock&&Roll", "R&ap"}},
        {"no free character left", {"AB", "BA", "AB"}, {"&AB", "&BA", "AB"}},
        {"punctuation and blanks are passed over", {"- x"}, {"- &x"}},
        {"digits are keys", {"1 up", "1 down"}, {"&1 up", "1 &down"}},
        {"an empty caption", {""}, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuAccessKeys::assign(c.captions), c.marked) << c.what;
        // Marked captions now count as explicit keys and stay. The last "AB", left without a key,
        // still finds A and B taken.
        EXPECT_EQ(MenuAccessKeys::assign(c.marked), c.marked)
            << c.what << ": a second opening changes nothing";
    }
}

TEST(MenuAccessKeys, AMenuGetsItsKeysWhenItOpens) {
    QMenu menu;
    QAction* load = menu.addAction(QStringLiteral("Load"));
    QAction* save = menu.addAction(QStringLiteral("Save"));
    QAction* solve = menu.addAction(QStringLiteral("Solve"));
    // This only prepares the menu; the captions change when it is shown.
    MenuAccessKeys::assignOnShow(&menu);
    EXPECT_EQ(save->text(), "Save") << "nothing before the menu opens";
    // The second opening finds captions that already carry their marks and must not add more.
    for (int opening = 1; opening <= 2; ++opening) {
        menu.popup(QPoint(10, 10));
        EXPECT_EQ(load->text(), "&Load") << "opening " << opening;
        EXPECT_EQ(save->text(), "&Save") << "opening " << opening;
        EXPECT_EQ(solve->text(), "S&olve") << "opening " << opening;
        // Without this the menu would still be open, and the next popup() would not be a new
        // opening.
        menu.hide();
    }
}

} // namespace
