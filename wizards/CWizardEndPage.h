#pragma once

#include "wizards/CWizardPage.h"

#include <QStringList>
#include <cstdint>

class QLabel;

// The welcome or completion page of a creation wizard: the kind's watermark
// down the left, no header, a big title (12-point bold) and the page's text,
// a welcome page's points each behind a bullet. It exchanges no data.
class CWizardEndPage : public CWizardPage
{
    Q_OBJECT

public:
    CWizardEndPage(uint8_t kind, const QString& title, const QString& text,
                   const QStringList& points = {}, QWidget* parent = nullptr);

    // A welcome page's Next is the only way on; a completion page ends the
    // wizard.
    void SetFinal(bool bFinal) { m_bFinal = bFinal; }
    int nextId() const override;
    bool isComplete() const override { return true; }

private:
    bool m_bFinal = false;
};
