#include "zenfind/search/html_resource.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

// The longest path the library has ever reported.
constexpr qsizetype kMaxPath = 260;

} // namespace

HtmlResource::~HtmlResource() = default;

QString HtmlResource::GetModulePath()
{
    Dl_info info{};
    // Any address inside this library names its file.
    if (dladdr(reinterpret_cast<void *>(&HtmlResource::GetModulePath), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath().left(kMaxPath);
}

QString HtmlResource::GetResourceUrl(unsigned number)
{
    return QStringLiteral("res://%1/#%2").arg(GetModulePath()).arg(number);
}

QString HtmlResource::GetText(unsigned number)
{
    QFile file(QStringLiteral(":/zenfind/html/%1").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Read as 8-bit text: exactly one character per byte (the stylesheets are plain ASCII).
    return QString::fromLatin1(file.readAll());
}
