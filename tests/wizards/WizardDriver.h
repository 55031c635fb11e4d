#pragma once

#include "tests/shell/DialogUser.h"
#include "wizards/CWizardSheet.h"

#include <QAbstractButton>
#include <QTreeWidget>
#include <QWizard>

namespace kivtest {

// Drives a creation wizard as its user: the real Next, Back, Finish and
// Cancel buttons, the lists and fields of the page shown.
class WizardDriver
{
public:
    explicit WizardDriver(CWizardSheet& sheet)
        : m_sheet(sheet)
    {
    }

    void Start() { ShowActive(&m_sheet); }
    int Id() const { return m_sheet.currentId(); }
    // Each click answers the page shown after it.
    int Next() { return Press(m_sheet.button(QWizard::NextButton)); }
    int Back() { return Press(m_sheet.BackButton()); }
    void Finish() { Press(m_sheet.button(QWizard::FinishButton)); }
    void Cancel() { Press(m_sheet.button(QWizard::CancelButton)); }
    QWizardPage* Page() const { return m_sheet.currentPage(); }
    // The item the wizard builds.
    CItem* Item() const { return m_sheet.GetItem(); }

    template <class T>
    T* Find(const char* name) const
    {
        return Control<T>(Page(), name);
    }
    void Type(const char* edit, const QString& text) { kivtest::Type(Find<QLineEdit>(edit), text); }
    void Click(const char* button) { kivtest::Click(Find<QAbstractButton>(button)); }

    // The entries' texts of a list of the page ("availableList", "selectedList").
    QStringList Texts(const char* list) const
    {
        QStringList texts;
        QTreeWidget* tree = Find<QTreeWidget>(list);
        if (!tree)
            return texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(0);
        return texts;
    }
    // Selects the entries at those rows of a list, and nothing else.
    void Select(const char* list, const QList<int>& rows) const
    {
        QTreeWidget* tree = Find<QTreeWidget>(list);
        if (!tree)
            return;
        tree->clearSelection();
        for (int row : rows) {
            if (row >= tree->topLevelItemCount()) {
                ADD_FAILURE() << list << " has no row " << row;
                continue;
            }
            tree->topLevelItem(row)->setSelected(true);
        }
    }
    // Selects the available entries at those rows and clicks Add.
    void Add(const QList<int>& rows)
    {
        Select("availableList", rows);
        Click("addButton");
    }
    void Remove(const QList<int>& rows)
    {
        Select("selectedList", rows);
        Click("removeButton");
    }

private:
    int Press(QAbstractButton* button)
    {
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        kivtest::Click(button);
        return Id();
    }

    CWizardSheet& m_sheet;
};

} // namespace kivtest
