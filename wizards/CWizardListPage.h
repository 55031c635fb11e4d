#pragma once

#include "wizards/CWizardListRules.h"
#include "wizards/CWizardPage.h"

#include <functional>

class CItemFolderBrowser;
class CTwoListChooser;

// A list page of a creation wizard: the stored items of one kind that can
// be added on the left, browsed by folder, what the wizard's item holds on
// the right. Every
// action changes the item at once and fills both lists again, so no entry
// stays selected but the one just moved; an item the wizard's item holds is
// never offered.
class CWizardListPage : public CWizardPage
{
    Q_OBJECT

public:
    CWizardListPage(CWizardListRules rules, unsigned titleId, unsigned subTitleId,
                    QWidget* parent = nullptr);

    void OnSetActive() override;
    // Both lists wide enough for every name the page may offer: the kind's
    // stored items in every folder, and the folders; a name longer than the
    // screen leaves them scrolls sideways.
    void ReserveRoom(int around) override;
    // Runs at each activation before the lists are filled (the sieve
    // pages' prefill from the chosen specifications).
    void SetOnActivate(std::function<void()> onActivate) { m_onActivate = std::move(onActivate); }
    // Next's check; false keeps the page (after its message).
    void SetOnNext(std::function<bool()> onNext) { m_onNext = std::move(onNext); }
    bool validatePage() override { return !m_onNext || m_onNext(); }
    CTwoListChooser* Lists() const { return m_lists; }
    void FillLists();

private:
    void OnAdd(const QList<int>& data);
    void OnRemove(const QList<int>& data);
    void OnMove(int data, bool bUp);

    CWizardListRules m_rules;
    CTwoListChooser* m_lists;
    CItemFolderBrowser* m_browser;
    std::function<void()> m_onActivate;
    std::function<bool()> m_onNext;
};
