// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <filesystem>

namespace velkaro {

class FontListPreload;

// The application object: the program's name, icon and fonts.
class Application : public QApplication {
    Q_OBJECT

public:
    // Given the font list being read ahead, hands it the game's fonts to register: wait()
    // for it before the first font is asked for.
    explicit Application(int& argc, char** argv, FontListPreload* fontList = nullptr);
    ~Application() override;

    // The running program's own file, in the bytes the system names it where it does.
    std::filesystem::path executable() const;

    // Commands catch their own errors (ErrorReport::guard): anything that still reaches
    // the event loop is a fault, which is logged before the program ends.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Ended with the application object: the registration uses Qt's font list, which goes
    // with it.
    FontListPreload* const fontList;
};

} // namespace velkaro
