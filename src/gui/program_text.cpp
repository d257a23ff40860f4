#include "gui/program_text.h"

#include <algorithm>

#include <QStringDecoder>

#include "core/output_file.h"
#include "ui/control.h"

namespace moltra::gui {

namespace {

QString fromCp1252(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        out.append(QChar(static_cast<char16_t>(fromWindows1252(b))));
    }
    return out;
}

// Decodes as UTF-8, or nothing when the bytes are not valid UTF-8.
bool decodeUtf8(std::string_view bytes, QString& out) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

QString fromProgramText(std::string_view bytes) {
    if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    if (decodeUtf8(bytes, text)) return text;
    return fromCp1252(bytes);
}

std::string toProgramText(const QString& text) { return text.toStdString(); }

QString withLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out.append(u'\n');
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

QString withCrLf(const QString& text) {
    QString out = withLineBreaks(text);
    out.replace(u'\n', QStringLiteral("\r\n"));
    return out;
}

QString withoutAccessKeys(const QString& caption) {
    return QString::fromStdString(ui::withoutAccessKeys(caption.toStdString()));
}

int shownPosition(std::string_view bytes, int byteOffset) {
    auto cut = static_cast<std::size_t>(std::clamp(byteOffset, 0, static_cast<int>(bytes.size())));
    QString whole;
    // Windows-1252 text shows one character per byte, all inside one UTF-16 unit.
    if (isAscii(bytes) || !decodeUtf8(bytes, whole)) return static_cast<int>(cut);
    // Back to the start of the character the offset falls in.
    while (cut > 0 && cut < bytes.size() && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    QString prefix;
    decodeUtf8(bytes.substr(0, cut), prefix);
    return static_cast<int>(prefix.size());
}

int byteOffset(std::string_view bytes, int shownPos) {
    QString whole;
    if (isAscii(bytes) || !decodeUtf8(bytes, whole))
        return std::clamp(shownPos, 0, static_cast<int>(bytes.size()));
    return static_cast<int>(whole.left(std::max(shownPos, 0)).toUtf8().size());
}

}  // namespace moltra::gui
