#pragma once
// Save and open dialogs as components: set the properties, Execute(), read FileName.
#include <QObject>

#include "platform/vcl/Services.h"

class TCommonFileDialog : public QObject {
  Q_OBJECT

public:
  explicit TCommonFileDialog(QObject* owner, const QString& name = {});

  QString Name() const { return objectName(); }
  QString Title;
  // "Planilha Excel (*.xlsx)|*.xlsx|Todos os arquivos (*.*)|*.*"
  QString Filter;
  int FilterIndex = 1;
  QString DefaultExt;
  QString InitialDir;
  QString FileName;
  bool OverwritePrompt = false;

  // Runs the dialog; true when the user chose a file (FileName and FilterIndex then tell which).
  bool Execute();

protected:
  virtual TFileDialogRequest::TKind Kind() const = 0;
};

class TSaveDialog : public TCommonFileDialog {
  Q_OBJECT

public:
  using TCommonFileDialog::TCommonFileDialog;

protected:
  TFileDialogRequest::TKind Kind() const override { return TFileDialogRequest::kSave; }
};

class TOpenDialog : public TCommonFileDialog {
  Q_OBJECT

public:
  using TCommonFileDialog::TCommonFileDialog;

protected:
  TFileDialogRequest::TKind Kind() const override { return TFileDialogRequest::kOpen; }
};
