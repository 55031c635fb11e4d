#pragma once

#include "panes/IEditItemFrame.h"
#include "panes/PaneRoom.h"

#include <QMainWindow>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>

class CAddItemsDlg;
class CAutoWidthCombo;
class CCommandTable;
class CFlexGrid;
class CGradingView;
class CGradingViewPrint;
class CItemPrintPreview;
class CItem;
class CItemArray;
class CItemDocument;
class CSizeDockBar;
class CSizeDockFlexBar;
class CSizeDockGridBar;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QStackedWidget;
class QToolBar;

// The top-level window in which one sample, mix or specification is edited;
// the base of the three editor windows. It owns its document, which owns
// the item; panes and dialogs ask the frame for the item each time. The
// frame decides whether the item may be changed, saves, reverts, deletes
// and closes it, and tells its notify window (the explorer list) about
// saves, deletions and its own closing. It never destroys itself: the
// notify window does, through DestroyWindow.
//
// GUI thread only.
class CEditItemFrame : public QMainWindow, public IEditItemFrame
{
    Q_OBJECT

public:
    // The window of the document's item. section is the kind's settings
    // section ("SAMPLE", "MIX", "SPEC"): the window size is read from its
    // "width" and "height" (defaultSize when unset) and written back, with
    // the show state and the pane layout, by DestroyWindow.
    // resourceId (133 sample, 134 mix, 135 specification) gives the
    // window's help context.
    CEditItemFrame(std::unique_ptr<CItemDocument> document, const QString& section,
                   QSize defaultSize, unsigned resourceId);
    ~CEditItemFrame() override;

    // --- the item -------------------------------------------------------
    CItemDocument* GetDocument() const { return m_pDocument.get(); }
    // The document's item (read on first use); null without one.
    CItem* GetItem() const override;
    // 0 without an item.
    uint8_t GetItemDataSource() const;
    uint8_t GetItemKind() const;
    int32_t GetItemId() const;
    // The path of the item file the document was read from ("" for an item
    // of a data source).
    const QString& GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& path) { m_strPathName = path; }
    const QString& GetSettingsSection() const { return m_strSection; }

    // The centre, also while a print preview takes its place.
    CGradingView* GetGradingView() const;
    // The window's commands; the editors add theirs to the menus.
    CCommandTable& Commands() const override { return *m_pCommands; }
    // The enabled states of the commands and the status panes.
    virtual void UpdateActions();

    // The size and fraction passing of the control's last MouseOverGraph.
    double MouseSize() const;
    double MousePassing() const;

    // --- the notify window --------------------------------------------
    void SetNotifyWnd(QObject* notify) { m_pNotifyWnd = notify; }
    QObject* GetNotifyWnd() const { return m_pNotifyWnd; }
    // A notice (WM_KIV_...) to the notify window; nothing without one.
    void PostToNotifyWnd(int type, uint32_t first, int32_t second);
    void SendToNotifyWnd(int type, uint32_t first, int32_t second) override;

    // --- showing and closing ------------------------------------------
    // The view's initial update, InitialUpdate, and, when visible, the show
    // state (ActivateFrame).
    void InitialUpdateFrame(bool visible);
    // Shows the window maximized unless "maximized" of the kind's section
    // is 0, then normally.
    void ActivateFrame();
    // Writes the window size, show state and pane layout to the kind's
    // section, then deletes the window. The notify window calls it.
    void DestroyWindow();
    // True when every pane the layout saved under section names exists
    // in this window (and the layout is of the form this program writes).
    bool CanLoadBarState(const QString& section) const;
    // The texts and states of the status panes.
    void UpdateStatusPanes();

    // Starts and ends the print preview in place of the grading view.
    void ShowPrintPreview(QWidget* preview);
    void EndPrintPreview();
    bool IsPrintPreview() const;
    // The preview shown in place of the grading view; null without one.
    CItemPrintPreview* GetPrintPreview() const;

    // " (500µm, 25%)", " (2.36mm, 25%)", " (37.5mm, 25%)": the position
    // pane's text of a size in mm and a fraction passing, both cut.
    static QString FormatPosition(double dSize, double dPassing);

    // --- the frame's virtual operations ---------------------------------
    // Editable exactly when the document has an item with a data source.
    bool IsReadOnly() const override;
    // The editor's part of the initial update: fields, panes, layout. The
    // base restores the pane layout and fills the grading grid.
    virtual void InitialUpdate();
    // Adds the dragged items; false when nothing was taken.
    bool OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point) override;
    // Copy when the frame is editable and not busy, the drag comes from
    // this program's explorer list, and its first item is of the frame's
    // data source and of a kind the edited kind takes; else none.
    Qt::DropAction OnDragOver(const QMimeData* data, Qt::KeyboardModifiers keys,
                              QPoint point) override;
    // Validates and stores the item; posts the saved notice. False when
    // refused or failed (the reason has been shown).
    virtual bool Save();
    // The fluid commands of the editors that have fluids.
    void EditInitialMass() override {}
    void EditFluidContent() override {}
    void EditSelectedFluidSpec() override {}
    // The grading grid pane; null until the editor has one.
    virtual CSizeDockGridBar* GetGridBar() { return m_pGridBar; }
    // The fluids pane, which the printed page copies; null in an editor
    // without one.
    virtual CSizeDockFlexBar* GetOthersBar() const { return nullptr; }
    // The grading view's print manager, print and print preview.
    CGradingViewPrint& Printing() const { return *m_pPrinting; }
    // The notice to the grading view and the editor's panes but except,
    // synchronously (Send) or queued (Post); a print preview then shows the
    // item as the notice left it.
    void SendToViews(int type, uint32_t wParam, int32_t lParam, QObject* except) override;
    void PostToViews(int type, uint32_t wParam, int32_t lParam, QObject* except) override;
    void FlashConstituent(int i) override;
    // File > Save: the field values into the item, then Save.
    virtual void DoSave();
    // Asks to save a modified item; posts the closed notice. False when the
    // frame stays open (Cancel, a failed save, or a preview was ended).
    virtual bool CloseFrame();
    // The two halves of a close, for a road that closes several editors and
    // asks every question before anything closes. AskToClose moves the
    // field values into the item and, for a modified editable item, asks
    // "Save changes before closing?" over this window; it saves and closes
    // nothing. Cancel also when a print preview was shown (it has ended).
    enum class CloseAnswer { Cancel, Save, Close };
    virtual CloseAnswer AskToClose();
    // After the answer (and the save it asked for): the chart options are
    // written; the caller then destroys the window.
    void FinishClose();
    // Work is running that holds the item (a mix's fit): the window may not
    // be destroyed now. A busy editor closes itself once the work is done
    // when it was asked to close or its item was deleted meanwhile, and
    // tells WorkEnded when its work has returned.
    virtual bool IsBusy() const { return false; }
    // Asks the running work to stop at its next step, for a road that
    // closes the editor once it has (no close of its own follows).
    virtual void StopWork() {}
    // Asks, then removes the grading grid's selected sieve from a mix or a
    // specification; the sample editor has its own.
    void RemoveSieve() override;
    void EditSelectedSieve() override {}
    // The selector of the specification band; null while there is none.
    CAutoWidthCombo* GetSpecCombo() const override { return m_pSpecCombo; }
    // Into the field named "costField", when the bands have made one.
    void ShowCost(const QString& text) override;
    bool SharePaneRoom() override;
    void DeleteFluid() override {}
    // True when the item may be stored; the editors add their rules and
    // show the message of a failure themselves.
    virtual bool Validate();

    // --- the bands ------------------------------------------------------
    // The Name band, for samples and mixes the Cost band, then one band per
    // custom field of a type the bands know.
    virtual void CreateFieldControls();
    // Appends a band: a 100-pixel label, then the control, as wide as
    // idealWidth and never narrower than minWidth; newRow starts a row.
    void AddFieldBand(QWidget* control, const QString& label, int minWidth, int idealWidth,
                      bool newRow);
    // The specification band (selector and its three buttons), once.
    void CreateSpecBar();
    // The field controls in band order: Name, Cost, custom fields.
    const QList<QWidget*>& GetFieldControls() const { return m_fieldControls; }
    // The bands of the fields, in order (the tool bar is not one of them).
    QList<QToolBar*> GetBandRows() const;
    // Deletes the field and specification bands and builds them again from
    // the item, with the item's values.
    void RebuildBands();

    // The field values into the item (true) or back into the controls
    // (false); false when a value is refused.
    virtual bool UpdateData(bool bSaveAndValidate);

    // The explorer renamed the stored item or moved it to another folder
    // (0 for none) of its source: the held name and folder follow, so the
    // next save keeps them; whatever else was changed here stays.
    void FollowStoredHeader(const QString& name, uint8_t group);

    // --- commands ---------------------------------------------------------
    // File > Delete and File > Revert to saved.
    void OnDelete();
    void OnRevert();
    bool CanRevert() const;
    // File > E-mail...: the field values into the item, then the document
    // sends it.
    void OnFileSendMail();
    // File > Export to File...: asks for a file once, then writes it at
    // every export from this editor.
    void OnExport();
    // The selector's choice goes to the view and the panes.
    void OnSelChangeSpec();
    // The choose and add dialogs of sieves and specifications.
    void OnChooseSieves();
    void OnChooseSpecs();
    void OnAddSpec();
    // Unlinks the specification the selector shows.
    void OnRemoveSpec();
    // The selector refilled from the grading pane; selects entry, and the
    // view and panes follow it.
    void SelectSpecEntry(int entry);
    // Copy Fluids, Copy Grading and the like: both clipboard forms.
    void CopyGridAsRtf(const CFlexGrid& grid);
    // The field values into the item first, so nothing typed is lost, then
    // the fields dialog, then the bands again.
    void OnChooseFields();
    // The data source stores custom fields (asked once per editor).
    bool HasCustomFieldRows();

signals:
    // Window > Explorer: the explorer is wanted in front.
    void ExplorerWanted();
    // The work that kept the editor busy has returned (IsBusy is false).
    void WorkEnded();

protected:
    // WM_KIV_ITEMDELETED and WM_KIV_ITEMSAVED, relayed by the explorer; a
    // press on a border between panes.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The entries of View > Windows, at the point (keyboard: the corner).
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

protected:
    // Restores the pane layout the kind's section holds, when it fits;
    // false when the default layout stays.
    bool LoadBarState();
    // Runs an add dialog on the item and hands each chosen item's id to
    // add, in the list's order; false when the user cancelled.
    bool RunAddDialog(CAddItemsDlg& dialog, const std::function<void(int32_t)>& add);
    // Docks the editor's grading grid pane, which the frame then owns.
    void AddGridBar(CSizeDockGridBar* bar, Qt::DockWidgetArea area = Qt::RightDockWidgetArea);

    // Menus and the tool bar of the editors, from command ids
    // (kMenuSeparator between groups). A menu's entries are the commands'
    // actions; AddMenuEntry gives one its own text (with "\t" and the keys
    // shown), acting as the command.
    QMenu* AddMenu(const QString& title, const char* name, const QList<int>& ids);
    QMenu* AddSubMenu(QMenu* menu, const QString& title, const char* name, const QList<int>& ids);
    void AddMenuEntries(QMenu* menu, const QList<int>& ids);
    QAction* AddMenuEntry(QMenu* menu, int id, const QString& text);
    // The editor's tool bar, the first band; View > Toolbar shows and hides
    // it.
    QToolBar* CreateToolBar(const QList<int>& ids);
    // The View menu with the editor's pane toggles, then the Help menu.
    void CreateViewAndHelpMenus(const QList<int>& windowsEntries);
    // An item of any data source was deleted elsewhere; the editors drop
    // what they hold of it.
    virtual void OnItemDeleted(uint8_t /*dataSource*/, uint8_t /*kind*/, int32_t /*id*/) {}
    // An item of any data source was saved elsewhere: the base follows a
    // linked specification (ReloadLinkedSpec); the mix also its constituents.
    virtual void OnItemSaved(uint8_t dataSource, uint8_t kind, int32_t id);
    // The specifications the item links and the selector offers; null for
    // an item without.
    virtual CItemArray* GetLinkedSpecs() const { return nullptr; }
    // A saved specification that the item links is read again, and the
    // selector (its name may have changed), the grids, panes and envelope
    // show it; the item's own edits stay.
    void ReloadLinkedSpec(uint8_t dataSource, uint8_t kind, int32_t id);
    // The id of the specification the selector shows, 0 for none; and the
    // selector's entry of a linked one (0, "<No Specification>", when the
    // item does not link it).
    int32_t ChosenSpecId() const;
    int SpecEntryOf(int32_t specId) const;
    // A notice about a change made elsewhere ("... Deleted", "... Modified"):
    // OK, no icon, a caption of its own, over this editor, which comes
    // forward first.
    void ShowNotice(const char* text, const char* caption);
    // The name rules of Validate: not empty, unique in the item's folder;
    // a failure shows its message with the stop icon.
    bool ValidateName(unsigned emptyMessage, unsigned duplicateMessage);
    // Takes a drop from the explorer of one of the kinds, of this item's
    // data source: the ids are kept and DropItems runs once the drag has
    // ended, since its dialogs are modal. False when refused.
    bool QueueDrop(const QList<uint8_t>& kinds);
    virtual void DropItems(uint8_t /*kind*/, const QList<int32_t>& /*ids*/) {}
    // The panes filled at the initial update, before they are sized: the
    // specification selector and the grading pane; the editors add theirs.
    virtual void FillPanes();
    // The panes' sizes by what each needs to show whole what it holds: the
    // grading pane as wide as its columns; the editors share their rows and
    // columns of panes. Run while the panes lie as the editor laid them out
    // (no stored layout was restored, the user moved no pane nor any border
    // between them): once the window shows, whenever it changes size and
    // whenever a pane needs another room; and for the user's layout while
    // its panes lie where the editor docks them, when it is shared again
    // (ReshareUsersLayout).
    virtual void ArrangePanes();
    // For the editors' ArrangePanes: the shown ones of the panes, in order.
    static QList<CSizeDockBar*> ShownPanes(const QList<CSizeDockBar*>& panes);
    // A row of panes along the bottom of the window, height pixels high,
    // each pane as wide as it needs at that height: elastic takes the
    // width left over, and in a narrower window yieldsFirst gives way first.
    void ArrangeRow(const QList<CSizeDockBar*>& row, int height, const CSizeDockBar* elastic,
                    const CSizeDockBar* yieldsFirst);
    // The height the graph and the row of panes below it share: from the
    // graph's top to the bottom of the row's lowest pane.
    int RoomDown(const QList<CSizeDockBar*>& row) const;
    // The height the graph can do with.
    int LeastGraphHeight() const;
    // The tallest of the panes' needs.
    static int TallestNeed(const QList<CSizeDockBar*>& panes);
    // A column of panes beside the graph, one above the other, as wide as
    // its widest pane needs (the graph keeping half of the window), each
    // as high as it needs (ShareDown).
    void ArrangeColumn(const QList<CSizeDockBar*>& column, const CSizeDockBar* elastic,
                       const CSizeDockBar* keptWhole = nullptr);
    // The panes one above the other share the height they hold as it
    // stands, each as high as it needs: elastic takes what is left, and
    // keptWhole (a pane whose last row sums up the others) gives way last.
    void ShareDown(const QList<CSizeDockBar*>& column, const CSizeDockBar* elastic,
                   const CSizeDockBar* keptWhole = nullptr);
    // The panes' heights as they hold all their rows: one above the other,
    // with the borders between them.
    int StackedNeed(const QList<CSizeDockBar*>& column) const;
    // What a pane needs across (its width) or down (its height).
    static PaneRoom Room(const CSizeDockBar& pane, Qt::Orientation orientation,
                         bool yieldsFirst = false);
    // The room a border between two panes takes.
    int BorderExtent() const;
    // resizeDocks for panes, laid out at once so the next step measures
    // the sizes it set.
    void ResizePanes(const QList<CSizeDockBar*>& panes, const QList<int>& sizes,
                     Qt::Orientation orientation);
    // Who hears SendToViews and PostToViews, in order: the grading view,
    // then the panes (hidden ones too).
    virtual QList<QObject*> Views() const;
    // Asks the notify window to destroy this editor.
    void PostEditorClosed();
    // A pane shown or hidden by its toggle; shown again, it refreshes.
    void TogglePane(CSizeDockBar* pane);

private:
    void CreateFileMenu();
    // Window > Explorer, made after the editors' own menus, before Help.
    void CreateWindowMenu();
    void CreateStatusBar();
    void InstallBaseCommands();
    void UpdateBaseActions();
    // A number or date field's band continues the row after another one.
    void AddCustomFieldControl(int index, bool& lastWasText);
    void DeleteBands();
    void OnChartOption(int id);
    void ArrangePanesNow();
    // The user laid the panes out: they keep their sizes from now on, but
    // where the layout no longer fits (a pane the editor itself docks anew
    // changes nothing).
    void KeepUsersLayout();
    // The user's layout shared again by need where it no longer fits: the
    // panes that lie where the editor docks them are arranged by need and
    // then keep the user's widths as far as the room others do not need
    // allows; panes the user moved elsewhere are widened to their columns.
    void ReshareUsersLayout();
    // After a stored layout was restored and the window shows: shared again
    // when it was stored at another scale or in a smaller window, or when a
    // pane cannot show its columns.
    void CheckStoredLayout();
    // The desktop's scale as it bears on the panes' sizes: the font's
    // height in device pixels.
    double LayoutScale() const;

    std::unique_ptr<CItemDocument> m_pDocument;
    QString m_strSection;
    QString m_strPathName;
    unsigned m_nResourceId;
    QPointer<QObject> m_pNotifyWnd;
    QStackedWidget* m_pCentre = nullptr;
    CGradingView* m_pView = nullptr;
    std::unique_ptr<CGradingViewPrint> m_pPrinting;
    CSizeDockGridBar* m_pGridBar = nullptr;
    QLabel* m_pPositionPane = nullptr;
    QLabel* m_pGraphStylePane = nullptr;
    QLabel* m_pValidPane = nullptr;
    QLabel* m_pReadOnlyPane = nullptr;
    CCommandTable* m_pCommands = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QList<QWidget*> m_fieldControls;
    QList<QToolBar*> m_bandRows;
    QList<int> m_windowsEntries;
    QToolBar* m_pSpecBar = nullptr;
    CAutoWidthCombo* m_pSpecCombo = nullptr;
    // -2 until asked; the data source's packed schema version.
    int m_nSchemaVersion = -2;
    bool m_bEditorLayout = true; // the panes lie as the editor laid them out
    bool m_bArrangeWhenShown = false;
    // A restored layout, with the scale and window size it was stored at,
    // to be checked once the window shows.
    bool m_bCheckStoredLayout = false;
    double m_dStoredScale = 0.0;
    QSize m_storedSize;
    // Where the editor docks each pane, before a stored layout is restored.
    QHash<const QDockWidget*, Qt::DockWidgetArea> m_homeAreas;
    bool m_bArranging = false;
};
