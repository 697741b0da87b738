// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// One picture of a question or answer text, at the top left of its row: at its own size, or
// scaled down to the row's width keeping its aspect; never scaled up.
class QuestionImageView : public QWidget
{
    Q_OBJECT
public:
    explicit QuestionImageView(QImage image, QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    // The size the picture is drawn at in a row of the given width.
    QSize shownSize(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QPixmap m_scaled; // the picture at its last shown size
};
