#pragma once

#include "documents/common/DocumentView.h"
#include "shell/controller/DocumentTabs.h"
#include "shell/controller/RibbonState.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace corvel {

class MainWindowController;
class ViewerFactory;

// The object type of no document: the ribbon without an active document.
inline constexpr int NoDocumentType = 0;

// What an opener was asked for; each kind reads the fields it needs.
struct DocumentRequest {
    qint64 id = 0;
    std::optional<QString> url = {}; // a web page shown on this address rather than by its Id
    QString caption = {}; // the tab's caption before the load (empty: none)
    bool remoteContent = false; // a local page of ours that loads content from a web host
    QString table = {}; // the form's record table
    bool designing = false;
    std::optional<int> image = {}; // overrides the kind's tab image
    int tabTag = 0; // the new tab's tag, set by the opener
    MainCallback callback = {};
};

// How a kind's document comes onto a tab. Every opener runs these steps in the same order
// (MainWindowController::open).
struct DocumentOpener {
    std::optional<int> tag = {}; // the tab's tag; none keeps the creation serial
    std::optional<int> image = {}; // the tab's image
    // The viewer for a tab; null when this build has none (a placeholder page shows instead).
    // An empty function: the tab holds no document.
    std::function<DocumentView*(ViewerFactory&, TabKey)> create = {};
    // Hands the new viewer what it shows; the viewer loads here.
    std::function<void(DocumentView&, const DocumentRequest&)> load = {};
    // After a failed load: whether the document got as far as its definition, so the tab stays.
    std::function<bool(const DocumentView&, const DocumentRequest&)> loaded = {};
    // The tab's caption after the load, given the current one (a null string keeps it).
    std::function<QString(const DocumentView&, const DocumentRequest&, const QString& current)> caption = {};
    // Last settings before the document shows.
    std::function<void(DocumentView&, const DocumentRequest&)> beforeShow = {};
    // The placeholder page when there is no viewer: its caption (null keeps the tab's) and its
    // text (null: the standard text naming the caption).
    std::function<QString(const DocumentRequest&)> placeholderCaption = {};
    std::function<QString(const DocumentRequest&)> placeholderText = {};
};

// One kind of document and everything the program decides by it. Adding a kind is a row here
// and a method of ViewerFactory.
struct DocumentKindRow {
    DocumentKind kind;
    // The object type stored for its definitions (navigator, permissions, "MostrarObjeto");
    // none when no definition names the kind.
    std::optional<int> typeCode = {};
    // The object type the ribbon is set for when a tab of this kind becomes active.
    int activeType = NoDocumentType;
    // What "MostrarObjeto" runs for the type code.
    void (*show)(MainWindowController&, qint64 id) = nullptr;
    // The functionality line the permission editor offers for the type (null: none).
    QString (*functionalities)() = nullptr;
    // What the ribbon update does for the type code.
    RibbonRule ribbon = {};
    DocumentOpener opener = {};
};

// Every kind, one row each.
const std::vector<DocumentKindRow>& documentKinds();
const DocumentKindRow& documentKindRow(DocumentKind kind);
// The kind stored under an object type code; null for a type no document kind has.
const DocumentKindRow* documentKindOfType(int typeCode);
// The object type code of a kind that has one.
int objectTypeOf(DocumentKind kind);
// What the ribbon update does for an object type: without a document, for a kind, or nothing.
const RibbonRule& ribbonRuleFor(int type);

} // namespace corvel
