// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QPushButton;

namespace velkaro {

class MnemonicLabel;
class Picture;

// The About box: the program's name, version and motto, and one button that closes it. The
// button, the close request and Alt+F4 all reject the box. Its parts carry object names ("banner",
// "name", "version", "motto", "closeButton").
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Shows the box modally, with the button focused: centred on its first showing, where
    // it was left after that.
    int exec() override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void comeBackFromMinimised();

    Picture* const banner;
    MnemonicLabel* const name;
    MnemonicLabel* const version;
    MnemonicLabel* const motto;
    QPushButton* const closeButton;
};

} // namespace velkaro
