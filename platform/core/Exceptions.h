#pragma once
// Failures of the run-time: every failure the system raises derives from Exception and carries its
// text. EAbort is the silent abort that ends an action after a refusal has shown its own message.
#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error {
public:
  explicit Exception(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }
  virtual QString ClassName() const { return QStringLiteral("Exception"); }

private:
  QString message_;
};

#define KORVA_EXCEPTION_CLASS(Name, Base)                                   \
  class Name : public Base {                                                \
  public:                                                                   \
    using Base::Base;                                                       \
    QString ClassName() const override { return QStringLiteral(#Name); }   \
  };

// Silent abort: never reaches the error window.
KORVA_EXCEPTION_CLASS(EAbort, Exception)
// A failure of the database or of the data layer; the text is the server's own.
KORVA_EXCEPTION_CLASS(EDatabaseError, Exception)
// A value that cannot be converted (variant conversion, number or date text).
KORVA_EXCEPTION_CLASS(EConvertError, Exception)
KORVA_EXCEPTION_CLASS(EVariantError, Exception)
// Input/output failure of a file.
KORVA_EXCEPTION_CLASS(EInOutError, Exception)
// An index past the end of a list (a field number past the columns, for instance).
KORVA_EXCEPTION_CLASS(EListError, Exception)

// Raises the silent abort.
[[noreturn]] inline void Abort() { throw EAbort(QStringLiteral("Operation aborted")); }
