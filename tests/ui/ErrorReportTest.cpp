// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/ErrorReport.h"

#include "files/FileError.h"
#include "support/GameFixture.h"

#include <QMessageBox>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

TEST(ErrorReport, AddsAClosingPeriodUnlessTheMessageEndsAtOrBelowOne) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"", ""},
        {"Done.", "Done."},
        {"Wow!", "Wow!"},
        {"(x)", "(x)"},
        {"a-", "a-"},
        {"a/", "a/."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorReport::withClosingPeriod(c.message), c.shown);
    }
}

// The guard shows whatever a command throws, a file error or a fault of the program's own,
// in one stop box titled with the program's name, and tells its caller that it failed; a
// command that runs through shows nothing.
TEST(ErrorReport, TheGuardReportsWhatACommandThrowsAndWhetherItRanThrough) {
    const struct {
        const char* name;
        std::function<void()> command;
        bool ranThrough;
        const char* shown; // empty: no box
    } cases[] = {
        {"a file error", [] { throw FileError(FileError::AccessDenied); }, false,
         "File access denied."},
        {"a fault", [] { throw std::logic_error("no such cell"); }, false, "no such cell."},
        {"no error", [] {}, true, ""},
    };
    for (const auto& c : cases) {
        struct {
            bool shown = false;
            QString title, text;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
        } seen;
        if (*c.shown != '\0') {
            whenModalShows([&seen](QWidget* widget) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                ASSERT_NE(box, nullptr);
                seen = {true, box->windowTitle(), box->text(), box->icon()};
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            });
        }
        EXPECT_EQ(ErrorReport::guard(c.command), c.ranThrough) << c.name;
        EXPECT_EQ(seen.shown, *c.shown != '\0') << c.name;
        if (seen.shown) {
            EXPECT_EQ(seen.title, "Velkaro") << c.name;
            EXPECT_EQ(seen.text, c.shown) << c.name;
            EXPECT_EQ(seen.icon, QMessageBox::Critical) << c.name;
        }
    }
}

} // namespace
