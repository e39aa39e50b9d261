#include "frame/HabilitaControles.h"

#include "platform/vcl/Control.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

namespace {

void apply(TControl* c, bool on) {
  if (auto* e = dynamic_cast<TEdit*>(c)) {
    e->SetReadOnly(!on);
  } else if (auto* d = dynamic_cast<TDBEdit*>(c)) {
    d->SetReadOnly(!on);
  } else if (dynamic_cast<TCustomEdit*>(c) || dynamic_cast<TCustomMemo*>(c)) {
    c->SetEnabled(on);
  } else if (dynamic_cast<TButton*>(c) || dynamic_cast<TSpeedButton*>(c) || dynamic_cast<TRadioGroup*>(c) ||
             dynamic_cast<TCheckBox*>(c) || dynamic_cast<TDBLookupComboBox*>(c) || dynamic_cast<TcxGrid*>(c)) {
    c->SetEnabled(on);
  }
}

}  // namespace

void HabilitaControles(QWidget* container, bool habilitar) {
  if (!container) return;
  for (TControl* c : NearestControls(container)) {
    if (!NearestControls(c->Widget()).isEmpty()) HabilitaControles(c->Widget(), habilitar);
    apply(c, habilitar);
  }
}
