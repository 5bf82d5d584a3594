// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace velkaro {

// A caption in a box, on a transparent ground. "&" marks the next character as an access
// key, drawn underlined, and "&&" stands for one "&". Text that does not fit is clipped at
// the box's edges, never shortened with an ellipsis.
class MnemonicLabel : public QWidget {
    Q_OBJECT

public:
    enum class Wrapping { SingleLine, WordWrap };

    explicit MnemonicLabel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return text; }
    void setCaption(const QString& caption);
    void setWrapping(Wrapping wrapping);
    // Fits the box to the caption, as an auto-sized label does.
    void adjustToCaption();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textFlags() const;

    QString text;
    Wrapping wrapping = Wrapping::SingleLine;
};

} // namespace velkaro
