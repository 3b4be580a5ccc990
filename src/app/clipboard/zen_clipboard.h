#pragma once

#include <QString>

// Tasks and categories travel through the clipboard as XML text in the program's own format, so
// pasting elsewhere (and pasting other programs' text here) never mixes the two up.

// The private format's MIME type.
QString ClipboardMimeType();

// Empties the clipboard and stores the text in the private format; does nothing when there is no
// clipboard (no application object, no display).
void PutClipboardText(const QString &text);
// Whether the clipboard holds data in the private format.
bool HasClipboardText();
// The text in the private format, or an empty text when there is none.
QString GetClipboardText();
