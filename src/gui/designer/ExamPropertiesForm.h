// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class DesignWorkspace;
class QLabel;
class QLineEdit;
class QPushButton;

// The exam's own fields: title, code, version, unique code (checked as the import checks it,
// with the reason shown), certification, and the folder its pictures live in.
class ExamPropertiesForm : public QWidget
{
    Q_OBJECT
public:
    explicit ExamPropertiesForm(DesignWorkspace &workspace, QWidget *parent = nullptr);

signals:
    void choosePictureFolderRequested();

private:
    QLineEdit *addField(const QString &objectName, const QString &label, QWidget *form);
    void showHeader();
    void showUniqueCodeProblem();
    void applyCertification();

    DesignWorkspace &m_workspace;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_version = nullptr;
    QLineEdit *m_uniqueCode = nullptr;
    QLabel *m_uniqueCodeProblem = nullptr;
    QLineEdit *m_certification = nullptr;
    QLineEdit *m_pictureFolder = nullptr;
    QPushButton *m_choosePictureFolder = nullptr;
};
