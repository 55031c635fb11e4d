#pragma once

#include <QWizardPage>

class CItem;
class CWizardSheet;

// A page of the creation wizards. The sheet tells the page each time it is
// shown (forward or back), and asks it first when the user clicks Back: a
// page that steps through fluids or sieves steps back itself and only past
// the first lets the sheet go back. Going back undoes nothing, so the page
// keeps what it shows. A Next that stays (a refused entry, or a step to the
// next fluid or sieve) is validatePage() doing its work and answering false.
class CWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CWizardPage(QWidget* parent = nullptr);

    // Every activation of the page.
    virtual void OnSetActive() {}
    // Back clicked on this page: true when the page stepped back itself.
    virtual bool StepBack() { return false; }
    // Before the sheet first shows: the page makes the room for whatever it
    // may show later (the sheet keeps the size of its largest page), within
    // what the screen leaves beside around: the width the sheet's window
    // takes beside a page.
    virtual void ReserveRoom(int /*around*/) {}
    void cleanupPage() override {}

protected:
    // The item the wizard builds, asked of the sheet each time.
    CItem* Item() const;
    CWizardSheet* Sheet() const;
    // The header texts of an inner page.
    void SetHeader(unsigned titleId, unsigned subTitleId);
};
