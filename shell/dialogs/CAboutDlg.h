#pragma once

#include <QDialog>

class QLabel;

// "About Kiv": the program's name and version, the maker's notice and
// links, the legal notice, the installed memory and the free space where
// the program keeps its data. Every control answers "What's This?". The
// maker's texts and addresses are settings of the build. Controls:
// "versionLabel", "makerLabel", "legalLabel", "mailLink", "webLink",
// "memoryLabel", "diskLabel", "okButton". GUI thread only.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    // dataFolder: the folder whose file system's free space is shown; by
    // default the local database's.
    explicit CAboutDlg(QWidget* parent = nullptr, const QString& dataFolder = {});
};
