// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace velkaro {

// A line of text in a box, on a transparent ground. "&" marks the next character as an access
// key, drawn underlined, and "&&" stands for one "&". Text that does not fit is clipped at
// the box's edges, never shortened with an ellipsis.
class MnemonicLabel : public QWidget {
    Q_OBJECT

public:
    enum class Wrapping { SingleLine, WordWrap };

    explicit MnemonicLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return shownText; }
    void setText(const QString& text);
    void setWrapping(Wrapping wrapping);
    // The text's own size, which adjustSize() fits the box to.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textFlags() const;

    QString shownText;
    Wrapping wrapping = Wrapping::SingleLine;
};

} // namespace velkaro
