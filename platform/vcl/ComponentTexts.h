#pragma once
// Built-in texts of the layer's components: message-box buttons and titles, the grid's and the
// edits' own texts. The component localizer (platform/i18n) replaces them from its file.
#include <QString>
#include <QStringList>

// The text of `id` ("SMsgDlgYes" ...); the id itself when it is unknown.
QString ComponentText(const QString& id);
// Replaces a text; false when the id is unknown (nothing changes).
bool SetComponentText(const QString& id, const QString& text);
// Every text back to its built-in value.
void ResetComponentTexts();
QStringList ComponentTextIds();
