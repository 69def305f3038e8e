#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace corvel {

// A multipart/form-data body: text fields and file parts, sent in the order they were added.
class HttpForm {
public:
    struct Part {
        QString name;
        QByteArray data; // the value, or the file's bytes
        QString fileName; // file parts only
        QString contentType; // file parts only; empty lets the client choose
        QString filePath; // a file read from disk at send time (data then unused)
        bool isFile = false;
    };

    // Text is sent as UTF-8.
    HttpForm& addField(const QString& name, const QString& value);
    HttpForm& addFieldBytes(const QString& name, const QByteArray& value); // sent as they are
    HttpForm& addFile(const QString& name, const QString& fileName, const QByteArray& data,
        const QString& contentType = QString());
    // A file part whose bytes are read from `path` when the request is sent.
    HttpForm& addFileFromDisk(
        const QString& name, const QString& path, const QString& contentType = QString());

    const QVector<Part>& parts() const { return m_parts; }
    bool isEmpty() const { return m_parts.isEmpty(); }
    void clear() { m_parts.clear(); }

private:
    QVector<Part> m_parts;
};

} // namespace corvel
