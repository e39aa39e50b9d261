#include "platform/i18n/LangDispatcher.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace {

QHash<QString, TLangTable>& tables() {
  static QHash<QString, TLangTable> t;
  return t;
}

QList<QPointer<TLangDispatcher>>& dispatchers() {
  static QList<QPointer<TLangDispatcher>> d;
  return d;
}

QString textIn(const QStringList& texts, int language) {
  const QString t = texts.value(language - 1);
  return t.isEmpty() ? texts.value(0) : t;
}

// The window's class and its bases, the most basic first.
QStringList classChain(const QObject* o) {
  QStringList chain;
  for (const QMetaObject* m = o->metaObject(); m; m = m->superClass()) {
    chain.prepend(QString::fromLatin1(m->className()));
    if (m == &TForm::staticMetaObject) break;
  }
  return chain;
}

bool readText(QObject* o, TLangTextKind kind, QString& out) {
  if (auto* item = qobject_cast<TMenuItem*>(o)) {
    out = kind == tkCaption ? item->Caption() : item->Hint();
    return true;
  }
  if (auto* c = dynamic_cast<TControl*>(o)) {
    out = kind == tkCaption ? c->Caption() : c->Hint();
    return true;
  }
  return false;
}

// The string in the tables of the object's class chain, the most derived first.
QString lookupString(const QObject* o, const QString& id, int language) {
  if (!o) return {};
  const QStringList chain = classChain(o);
  for (auto cls = chain.crbegin(); cls != chain.crend(); ++cls) {
    const auto it = tables().constFind(*cls);
    if (it == tables().constEnd()) continue;
    const QString t = it->StringText(id, language);
    if (!t.isNull()) return t;
  }
  return {};
}

void writeText(QObject* o, TLangTextKind kind, const QString& text) {
  if (auto* item = qobject_cast<TMenuItem*>(o)) {
    kind == tkCaption ? item->SetCaption(text) : item->SetHint(text);
  } else if (auto* c = dynamic_cast<TControl*>(o)) {
    kind == tkCaption ? c->SetCaption(text) : c->SetHint(text);
  }
}

}  // namespace

TLangTable& TLangTable::add(QList<Entry>& list, const QString& name, TLangTextKind kind, const QStringList& texts) {
  for (Entry& e : list) {
    if (e.Component.compare(name, Qt::CaseInsensitive) == 0 && e.Kind == kind) {
      e.Texts = texts;
      return *this;
    }
  }
  list.append(Entry{name, kind, texts});
  return *this;
}

TLangTable& TLangTable::Caption(const QString& component, const QStringList& texts) {
  return add(entries_, component, tkCaption, texts);
}

TLangTable& TLangTable::Hint(const QString& component, const QStringList& texts) {
  return add(entries_, component, tkHint, texts);
}

TLangTable& TLangTable::String(const QString& id, const QStringList& texts) {
  return add(strings_, id, tkCaption, texts);
}

QString TLangTable::StringText(const QString& id, int language) const {
  for (const Entry& e : strings_)
    if (e.Component.compare(id, Qt::CaseInsensitive) == 0) return textIn(e.Texts, language);
  return {};
}

void TLangTable::Clear() {
  entries_.clear();
  strings_.clear();
}

TLangTable& LangTable(const QString& className) { return tables()[className]; }

void ClearLangTables() { tables().clear(); }

TLangDispatcher::TLangDispatcher(QObject* owner, const QString& name) : QObject(owner) {
  if (!name.isEmpty()) setObjectName(name);
  dispatchers().append(this);
  hook_ = Application->AddFormCreateHook([this](TForm* f) { Apply(f); });
}

TLangDispatcher::~TLangDispatcher() {
  if (TApplication* a = ApplicationInstance()) a->RemoveFormCreateHook(hook_);
  dispatchers().removeAll(this);
}

TLangDispatcher* TLangDispatcher::Current() {
  auto& d = dispatchers();
  d.removeAll(nullptr);
  return d.isEmpty() ? nullptr : d.last().data();
}

void TLangDispatcher::SetActiveLanguage(int language) {
  active_ = language >= 1 && language <= 3 ? language : 1;
  for (TForm* f : Screen->FormList()) Apply(f);
}

void TLangDispatcher::Apply(TForm* form) const {
  if (!form) return;
  for (const QString& cls : classChain(form)) {
    const auto it = tables().constFind(cls);
    if (it == tables().constEnd()) continue;
    for (const TLangTable::Entry& e : it->Entries()) {
      QObject* o = e.Component.isEmpty() ? form : form->FindComponent(e.Component);
      QString current;
      if (!o || !readText(o, e.Kind, current)) continue;
      // Only a text the table knows: one the window or its code changed stays.
      if (current.isEmpty() || !e.Texts.contains(current)) continue;
      const QString wanted = textIn(e.Texts, active_);
      if (wanted != current) writeText(o, e.Kind, wanted);
    }
  }
}

QString TLangDispatcher::Text(const QObject* form, const QString& id) const {
  return lookupString(form, id, active_);
}

QString LangText(const QObject* form, const QString& id) {
  TLangDispatcher* d = TLangDispatcher::Current();
  return lookupString(form, id, d ? d->ActiveLanguage() : 1);
}
