#pragma once

#include <QDialog>

class QCheckBox;

// The notice shown before an item is sent as an e-mail attachment: the
// receiver needs the program to read it. Its box lets the user switch the
// notice off ("EmailWarning" in "Settings", written by the caller).
class CEmailNoticeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CEmailNoticeDlg(QWidget* parent = nullptr);

    // Takes the box's state into m_bDontWarn.
    void accept() override;

    bool m_bDontWarn = false; // after OK: the box "Do not warn me about this again" was ticked

private:
    QCheckBox* m_pDontWarn;
};
