/*
 * Helpers for tests of panes docked in editors: they store items, open an editor in a known window
 * state and act on it through mouse and key events. The two openers write the window state to the
 * profile first, then open the stored item and pick a specification. Grids and menus are turned
 * into string lists, so a test can compare a whole row or menu at once.
 */
#include "tests/editors/DockedPanesTest.h"

#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "platform/CProfile.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTableWidget>

namespace editortest {

int32_t DockedPanesTest::StoreWetSample(double grossMass,
                                        std::initializer_list<std::pair<int32_t, double>> fluids,
                                        std::initializer_list<std::pair<int32_t, double>> masses,
                                        int32_t specId, bool presieved)
{
    return StoreGradedSample(masses, specId, grossMass, presieved, fluids);
}

int32_t DockedPanesTest::StoreFluidLimits(std::initializer_list<FluidLimit> limits)
{
    CSpec spec(1, 0, true);
    spec.SetName(QStringLiteral("Wearing course"));
    // The maximum comes before the minimum, in the struct as in the call. Both are doubles, so
    // swapping them would still compile.
    for (const FluidLimit& limit : limits)
        spec.AddFluid(limit.fluid, limit.max, limit.min, CSpec::OtherSpecType(limit.basis));
    EXPECT_TRUE(spec.Save());
    return spec.GetId();
}

std::unique_ptr<CEditItemFrame> DockedPanesTest::OpenSized(uint8_t kind, int32_t id, QSize size,
                                                           const QString& spec)
{
    const QString section = QLatin1String(kind == KindSample ? "SAMPLE" : kind == KindMix ? "MIX" : "SPEC");
    // Written before the editor opens, because it takes its first state from this section. A
    // window that cannot shrink to the wanted size fails the size check below.
    CProfile::WriteInt(section, QStringLiteral("maximized"), 0);
    CProfile::WriteInt(section, QStringLiteral("width"), size.width());
    CProfile::WriteInt(section, QStringLiteral("height"), size.height());
    std::unique_ptr<CEditItemFrame> frame = OpenStored(kind, id);
    EXPECT_EQ(frame->size(), size);
    PickFirstSpec(*frame, spec);
    return frame;
}

std::unique_ptr<CEditItemFrame> DockedPanesTest::OpenAsStarted(uint8_t kind, int32_t id, const QString& spec)
{
    const QString section = QLatin1String(kind == KindSample ? "SAMPLE" : kind == KindMix ? "MIX" : "SPEC");
    CProfile::WriteInt(section, QStringLiteral("maximized"), 1);
    std::unique_ptr<CEditItemFrame> frame = OpenStored(kind, id);
    EXPECT_TRUE(frame->isMaximized());
    PickFirstSpec(*frame, spec);
    return frame;
}

void DockedPanesTest::PickFirstSpec(CEditItemFrame& frame, const QString& spec)
{
    if (!spec.isEmpty()) {
        QComboBox* specs = frame.findChild<QComboBox*>(QStringLiteral("specCombo"));
        EXPECT_NE(specs, nullptr);
        if (specs) {
            specs->setFocus();
            // Down moves one entry on from the current one, so the box must still stand just
            // before the wanted specification.
            QTest::keyClick(specs, Qt::Key_Down);
            EXPECT_EQ(specs->currentText(), spec);
        }
    }
    // Runs even when no specification is picked, so pending events are handled before the caller
    // looks at the panes.
    QCoreApplication::processEvents();
}

QStringList DockedPanesTest::RowOf(const CFlexGrid& grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.GetCols(); ++c)
        texts << grid.GetTextMatrix(row, c);
    return texts;
}

void DockedPanesTest::UserActsOnRow(CFlexGrid& grid, int row, Qt::Key key)
{
    QTableWidget* table = grid.Table();
    // Row 0 is the table's heading; the body rows follow.
    const QPoint centre = table->visualRect(table->model()->index(row - 1, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    if (key == Qt::Key_unknown)
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    else
        QTest::keyClick(table, key);
}

QStringList DockedPanesTest::Texts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace editortest
