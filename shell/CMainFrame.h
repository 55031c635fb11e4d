#pragma once

#include <QList>
#include <QMainWindow>
#include <cstdint>
#include <functional>

class CCommandTable;
class CLeftView;
class CRightList;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

// What the tree has selected: data source, kind and folder (0 for none).
struct CTreeSelection
{
    uint8_t dataSource = 0;
    uint8_t kind = 0;
    uint8_t folder = 0;
};

// The explorer window: menus, tool bar, a status bar with the message pane
// and the schema version pane, and a splitter with the data-source tree on
// the left and the item list on the right. It restores and saves its
// placement and the splitter widths, runs the data-source maintenance
// commands and deletes items, and only hides itself when closed while
// editor windows are open. Every command of its table exists from the
// start; one whose target is not there yet stays disabled. GUI thread only.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // Help context of the window: the framework's resource base plus 128.
    static constexpr unsigned kHelpContext = 0x20080;
    static constexpr int kSchemaVersionPaneChars = 31;

    CMainFrame();
    ~CMainFrame() override;

    CCommandTable& Commands() { return *m_commands; }

    QSplitter* GetSplitter() const { return m_splitter; }
    CLeftView* GetLeftView() const { return m_pLeftView; }
    CRightList* GetRightList() const { return m_pRightList; }

    // The tree's selection.
    CTreeSelection GetTreeSelection() const;
    // Whether Backup, Restore or Upgrade is offered for a source.
    bool IsDataSourceCommandEnabled(int id, uint8_t ds) const;

    // Enabled and checked states of every command and the tool bar's
    // New and Connect buttons.
    void UpdateActions();

    // The first call shows the window at its stored placement (the default
    // one when none is stored); later calls only show and raise it.
    void ActivateFrame();

    // A file handed over by a second start of the program: opened as
    // File > Open File opens it.
    void OnOpenSharedFile(const QString& path);

    // Asks every editor to close; when all agree, saves the placement and
    // the splitter widths (a hidden window writes nothing), closes the
    // window and ends the program. False when an editor refused, or when a
    // fit must stop first: then the program ends once it has.
    bool SaveStateAndClose();

    // Pane 1 of the status bar.
    void SetSchemaVersionText(const QString& text);

    // The data-source maintenance commands for a source (0 does nothing).
    // Restore and Upgrade ask for their file, then close the source's
    // editors and stop when one refuses; a fit that must stop first makes
    // them go on once it has (false now).
    bool BackupDataSource(uint8_t ds);
    bool RestoreDataSource(uint8_t ds);
    bool UpgradeDataSource(uint8_t ds);
    // Deletes the items (ids) of a kind of a source, asking first; a failed
    // delete asks whether to go on. True when the list should be refilled.
    bool DeleteItems(uint8_t ds, uint8_t kind, const QList<int32_t>& ids);

    // The menu of a context-menu request at a point (global coordinates)
    // that reaches the window.
    QMenu* CreateContextMenu(const QPoint& globalPos);

    // Delete: the selected items of the list, then the list refilled.
    void OnDelete();

    // The number of open editor windows, and closing them (all, or those of
    // a data source).
    int GetEditorCount() const;
    // resume: as CRightList's closing of several editors.
    bool CloseAllEditors(std::function<void()> resume = {});
    bool CloseEditorsOf(uint8_t ds, std::function<void()> resume = {});

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Item files dropped from a file manager open as File > Open opens them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The two panes of the splitter, each with its stored width and
    // minimum width.
    void SetPanes(QWidget* left, QWidget* right);
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateSplitter();
    void ConnectCommands();
    void ConnectTreeAndListCommands();
    void UpdateListActions();
    void UpdateDataSourceActions(const CTreeSelection& selection);
    void UpdateRecentFiles();
    // The editors closed (resume: as CloseAllEditors), then the placement
    // and the splitter widths written.
    bool SaveState(std::function<void()> resume = {});
    // Runs work once the source's editors have closed: now, with its
    // result, or after a fit that must stop first (false now).
    bool AfterEditorsOf(uint8_t ds, const std::function<bool()>& work);
    // As AfterEditorsOf with work on the file the user chose before; no
    // file (cancelled) runs nothing and closes no editor.
    bool AfterEditorsOf(uint8_t ds, const QString& file, const std::function<bool(const QString&)>& work);
    // The placement, splitter widths and view style while the window is
    // shown; a hidden window writes nothing.
    void WriteShownState();
    QMenu* AddMenu(const QString& title, const char* name, const QList<int>& ids);
    void AddActions(QWidget* target, const QList<int>& ids);

    CCommandTable* m_commands;
    QSplitter* m_splitter = nullptr;
    CLeftView* m_pLeftView = nullptr;
    CRightList* m_pRightList = nullptr;
    QToolBar* m_toolBar = nullptr;
    QToolButton* m_newButton = nullptr;
    QToolButton* m_connectButton = nullptr;
    QLabel* m_schemaVersion = nullptr;
    bool m_bFirstActivate = true;
    bool m_bStateSaved = false;
};
