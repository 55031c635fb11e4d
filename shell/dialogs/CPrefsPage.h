#pragma once

#include <QWidget>

// A page of a property sheet: it reads its values when it is first shown
// and writes them only when the sheet is confirmed, so a page the user
// never opened writes nothing. GUI thread only.
class CPrefsPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    bool IsOpened() const { return m_bOpened; }
    // Reads the controls and writes the values; false keeps the sheet open.
    // A page that was never opened writes nothing and succeeds.
    bool Apply();

signals:
    // The user changed something since the last Apply.
    void Modified();

protected:
    // Reads the values into the controls.
    virtual void OnInitDialog() = 0;
    // Writes the controls' values; false when one cannot be read.
    virtual bool OnOK() = 0;
    void SetModified() { emit Modified(); }
    void showEvent(QShowEvent* event) override;

private:
    bool m_bOpened = false;
};
