#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class CEditItemFrame;
class CItemDocument;

// The document template of one editable item kind (sample, mix,
// specification): its document strings, whether a file is an item file of
// its kind, and the empty documents of its editors. The application keeps
// one per kind for the program's lifetime. GUI thread only.
class CKivDocTemplate
{
public:
    // How well a file suits a template; the highest answer wins.
    enum Confidence {
        noAttempt = 0,
        maybeAttemptForeign = 1,
        maybeAttemptNative = 2,
        yesAttemptForeign = 3,
        yesAttemptNative = 4,
        yesAlreadyOpen = 5
    };
    // The parts of the document string, separated by line breaks.
    enum DocStringIndex {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6
    };

    // The document string is the string table's text of the resource id.
    CKivDocTemplate(unsigned resourceId, uint8_t itemKind);
    ~CKivDocTemplate();

    uint8_t GetItemKind() const { return m_nItemKind; }
    QString GetDocString(DocStringIndex index) const;

    // yesAttemptNative when the path is a readable item file holding an
    // item of this template's kind, whatever the file's extension (the
    // kind byte decides, not the name); noAttempt otherwise, also for
    // anything that is not a regular file, which is never read. match is
    // set to null: the template keeps no open documents. Shows nothing.
    Confidence MatchDocType(const QString& path, CItemDocument*& match);

    // A new empty document for an editor of this kind.
    std::unique_ptr<CItemDocument> CreateNewDocument();
    // The editor window of this kind for the document, which it owns; not
    // shown yet.
    std::unique_ptr<CEditItemFrame> CreateNewFrame(std::unique_ptr<CItemDocument> document);
    // The editor's initial update, shown when visible.
    static void InitialUpdateFrame(CEditItemFrame& frame, bool visible);

    // Reads an item file into a new document in a new editor window, never
    // one already open: the document, owned by the window in m_pLastFrame
    // (the caller takes the window). Null when the file cannot be read
    // (the user has been told): no window is left then. An item read from
    // a file belongs to no data source, so its editor is read-only.
    CItemDocument* OpenDocumentFile(const QString& path, bool makeVisible);

    // The editor window that the latest OpenDocumentFile created (not
    // owned); null before the first and after a failed one.
    CEditItemFrame* m_pLastFrame = nullptr;

private:
    unsigned m_nResourceId;
    uint8_t m_nItemKind;
};
