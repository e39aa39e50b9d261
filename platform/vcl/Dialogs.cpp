#include "platform/vcl/Dialogs.h"

#include "platform/vcl/ComponentTexts.h"

TCommonFileDialog::TCommonFileDialog(QObject* owner, const QString& name) : QObject(owner) {
  if (!name.isEmpty()) setObjectName(name);
}

bool TCommonFileDialog::Execute() {
  TFileDialogRequest r;
  r.Kind = Kind();
  r.Title = !Title.isEmpty() ? Title
                             : ComponentText(Kind() == TFileDialogRequest::kSave ? QStringLiteral("SSaveDialogTitle")
                                                                                 : QStringLiteral("SOpenDialogTitle"));
  r.Filter = Filter;
  r.FilterIndex = FilterIndex;
  r.DefaultExt = DefaultExt;
  r.InitialDir = InitialDir;
  r.FileName = FileName;
  r.OverwritePrompt = OverwritePrompt;
  if (!Services().ExecuteFileDialog(r)) return false;
  FileName = r.FileName;
  FilterIndex = r.FilterIndex;
  return true;
}
