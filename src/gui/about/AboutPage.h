// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class Screens;

// The About screen: the program's name, version and purpose, its licence with the full text
// on demand, the third-party components with their licences and where the user guide lies.
// Back (the app bar's arrow or Escape) returns to the screen below.
class AboutPage : public BasePage
{
    Q_OBJECT
public:
    explicit AboutPage(Screens &screens, QWidget *parent = nullptr);

    QPushButton *licenceToggle() const { return m_licenceToggle; }
    QPlainTextEdit *licenceText() const { return m_licenceText; }

private:
    QWidget *makeBody();
    void addHeading(QVBoxLayout *rows, const QString &text, const QString &objectName);
    QLabel *addParagraph(QVBoxLayout *rows, const QString &text, const QString &objectName);
    void addThirdPartyComponents(QVBoxLayout *rows);
    void showLicenceText(bool shown);

    QScrollArea *m_scroll;
    QPushButton *m_licenceToggle;
    QPlainTextEdit *m_licenceText;
};
