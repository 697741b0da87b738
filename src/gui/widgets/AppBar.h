// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The bar at the top of a screen: an optional leading button (drawer menu or back), the title
// and icon actions at the trailing side.
class AppBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barHeight = 56;

    explicit AppBar(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setCenterTitle(bool centred);
    QToolButton *setLeading(char16_t icon, const QString &objectName, const QString &toolTip = {});
    // A leading control of the screen's own (a text button, for example); the bar takes it.
    void setLeadingWidget(QWidget *widget);
    QToolButton *addAction(char16_t icon, const QString &objectName, const QString &toolTip = {});

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *makeButton(char16_t icon, const QString &objectName, const QString &toolTip);
    void placeTitle();

    QHBoxLayout *m_row;
    QWidget *m_leadingSlot;
    QWidget *m_actions;
    QLabel *m_title;
    bool m_centred = false;
};
