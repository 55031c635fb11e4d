#include "editors/print/PrintDialogWidth.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// The pixels a drop-down box lacks to show its widest entry in its field.
int ComboShortfall(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.iconSize = combo.iconSize();
    const QRect room =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i) {
        const int icon = combo.itemIcon(i).isNull() ? 0 : option.iconSize.width() + 4;
        widest = std::max(widest, combo.fontMetrics().horizontalAdvance(combo.itemText(i)) + icon);
    }
    return widest - room.width();
}

// The pixels a field lacks to show its text, beside the margins it keeps.
int EditShortfall(const QLineEdit& edit)
{
    if (edit.text().isEmpty())
        return 0;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    // The edit keeps a little room round its cursor.
    constexpr int kCursorRoom = 4;
    return edit.fontMetrics().horizontalAdvance(edit.text()) + kCursorRoom
         - (room.width() - margins.left() - margins.right());
}

// Widens every field that cannot show its text to the width it needs, the
// screen's at most, and the dialog with them: the entries of a drop-down
// box (the printers) are only there once the dialog is showing, its
// fields laid out.
class FieldsWhole : public QObject
{
public:
    explicit FieldsWhole(QDialog& dialog) : QObject(&dialog), m_dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show)
            Widen();
        return false;
    }

private:
    void Widen()
    {
        const QScreen* screen = m_dialog.screen();
        const int widest = screen ? screen->availableGeometry().width() : QWIDGETSIZE_MAX;
        // A field gains at most what the screen leaves beside the dialog.
        const int spare = std::max(0, widest - m_dialog.width());
        bool widened = false;
        const auto widen = [&](QWidget& field, int shortfall) {
            if (shortfall <= 0 || spare == 0 || !field.isVisibleTo(&m_dialog))
                return;
            field.setMinimumWidth(field.width() + std::min(shortfall, spare));
            widened = true;
        };
        for (QComboBox* combo : m_dialog.findChildren<QComboBox*>())
            widen(*combo, ComboShortfall(*combo));
        for (QLineEdit* edit : m_dialog.findChildren<QLineEdit*>()) {
            // A spin box's or drop-down box's own field is not a field here.
            const QObject* owner = edit->parent();
            if (!qobject_cast<const QComboBox*>(owner) && !qobject_cast<const QAbstractSpinBox*>(owner))
                widen(*edit, EditShortfall(*edit));
        }
        if (!widened || !m_dialog.layout())
            return;
        m_dialog.layout()->activate();
        const int width = std::min(std::max(m_dialog.width(), m_dialog.minimumSizeHint().width()), widest);
        if (width <= m_dialog.width())
            return;
        // Placed already, centred on its window: it stays centred, on the
        // screen.
        const int gain = width - m_dialog.width();
        m_dialog.resize(width, m_dialog.height());
        int x = m_dialog.x() - gain / 2;
        if (screen)
            x = std::clamp(x, screen->availableGeometry().left(),
                           std::max(screen->availableGeometry().left(), screen->availableGeometry().right() + 1 - width));
        m_dialog.move(x, m_dialog.y());
    }

    QDialog& m_dialog;
};

} // namespace

namespace PrintDialogWidth {

void ShowFieldsWhole(QDialog& dialog)
{
    new FieldsWhole(dialog);
}

} // namespace PrintDialogWidth
