/*
 * Collects form parts in call order. Each add method fills one Part, appends it to m_parts and
 * returns the form, so calls chain. A disk file part keeps only its path and leaves data empty.
 */
#include "platform/data/HttpForm.h"

#include <QFileInfo>

namespace corvel {

HttpForm& HttpForm::addField(const QString& name, const QString& value)
{
    return addFieldBytes(name, value.toUtf8());
}

HttpForm& HttpForm::addFieldBytes(const QString& name, const QByteArray& value)
{
    Part p;
    p.name = name;
    p.data = value;
    m_parts.push_back(std::move(p));
    return *this;
}

HttpForm& HttpForm::addFile(
    const QString& name, const QString& fileName, const QByteArray& data, const QString& contentType)
{
    Part p;
    p.name = name;
    p.data = data;
    p.fileName = fileName;
    p.contentType = contentType;
    p.isFile = true;
    m_parts.push_back(std::move(p));
    return *this;
}

HttpForm& HttpForm::addFileFromDisk(const QString& name, const QString& path, const QString& contentType)
{
    Part p;
    p.name = name;
    // Only the last path component is sent as the file name: "/tmp/a/report.pdf" gives
    // "report.pdf".
    p.fileName = QFileInfo(path).fileName();
    p.filePath = path;
    p.contentType = contentType;
    p.isFile = true;
    m_parts.push_back(std::move(p));
    return *this;
}

} // namespace corvel
