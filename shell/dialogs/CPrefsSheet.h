#pragma once

#include <QDialog>
#include <array>

class CPrefsPage;
class CPrefsPage1;
class CPrefsPage2;
class CPrompter;
class QPushButton;
class QTabWidget;

// "Application Preferences": the General and Updates pages. OK and Apply
// write the values of every page the user opened; Cancel writes nothing.
// Controls: "prefsTabs", "okButton", "cancelButton", "applyButton" and the
// pages' own. GUI thread only.
class CPrefsSheet : public QDialog
{
    Q_OBJECT

public:
    explicit CPrefsSheet(CPrompter& prompter, QWidget* parent = nullptr);

    void accept() override;

private:
    // Writes every opened page; false, on the page at fault, when one
    // cannot be read.
    bool ApplyPages();
    // In the order they are written.
    std::array<CPrefsPage*, 2> Pages() const;

    CPrefsPage1* m_page1;
    CPrefsPage2* m_page2;
    QTabWidget* m_tabs;
    QPushButton* m_apply;
};
