#pragma once

#include "documents/common/DocumentView.h"
#include "shell/controller/DocumentTabs.h"

#include <QString>
#include <functional>
#include <optional>

namespace corvel {

class ViewerFactory;

// What the main window can open on a tab. A web page opens by its stored Id or by an address;
// an empty tab holds no document.
enum class OpenKind { DataSet, Cube, WebPage, WebAddress, Form, PermissionEditor, Empty };

// What an opener was asked for; each kind reads the fields it needs.
struct DocumentRequest {
    qint64 id = 0;
    QString url = {};
    QString caption = {}; // the tab's caption before the load (empty: none)
    bool remoteContent = false; // a local page of ours that loads content from a web host
    QString table = {}; // the form's record table
    bool designing = false;
    std::optional<int> image = {}; // overrides the kind's tab image
    int tabTag = 0; // the new tab's tag, set by the opener
    MainCallback callback = {};
};

// One kind of document: its tab, how its viewer is made and loaded, and what its tab shows.
// Every opener runs these steps in the same order (MainWindowController::open); adding a kind
// is a row here and a method of ViewerFactory.
struct DocumentKindRow {
    OpenKind kind;
    std::optional<int> tag; // the tab's tag; none keeps the creation serial
    std::optional<int> image; // the tab's image
    // The viewer for a tab; null when this build has none (a placeholder page shows instead).
    // An empty function: the tab holds no document.
    std::function<DocumentView*(ViewerFactory&, TabKey)> create;
    // Hands the new viewer what it shows; the viewer loads here.
    std::function<void(DocumentView&, const DocumentRequest&)> load;
    // After a failed load: whether the document got as far as its definition, so the tab stays.
    std::function<bool(const DocumentView&)> loaded;
    // The tab's caption after the load, given the current one (a null string keeps it).
    std::function<QString(const DocumentView&, const QString& current)> caption;
    // Last settings before the document shows.
    std::function<void(DocumentView&, const DocumentRequest&)> beforeShow;
    // The placeholder page when there is no viewer: its caption (null keeps the tab's) and its
    // text (null: the standard text naming the caption).
    std::function<QString(const DocumentRequest&)> placeholderCaption;
    std::function<QString(const DocumentRequest&)> placeholderText;
};

const DocumentKindRow& documentKindRow(OpenKind kind);

} // namespace corvel
