#pragma once
// Settings of korva-host: command line over environment over settings file. Credentials are kept
// here and handed to the data layer only; they are never printed.
#include <QString>
#include <QStringList>

namespace korva::host {

struct THostSettings {
  QString Module;       // path of the module library
  QString Window;       // "icms", "piscofins" or "contabil"
  bool Modal = true;
  QString Script;       // batch mode when not empty
  QString SettingsFile;
  QString Server;       // "SERVER NAME": <host or socket folder>[:port]/<database>
  QString User;
  QString Password;
  QString Company;
  QString Language;
  bool Help = false;
};

// Reads the command line. False with the reason in `error` on a bad option.
bool ReadOptions(const QStringList& args, THostSettings& s, QString& error);
// Completes what the command line left open from the environment and the settings file (the Qt
// application exists by then). False with the reason in `error` on an unusable setting.
bool ReadSettings(THostSettings& s, QString& error);
// The connection parameter lines for the data layer.
QStringList ConnectionParams(const THostSettings& s);
QString HelpText();

}  // namespace korva::host
