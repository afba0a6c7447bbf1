/*
 * Looks up the translation of a term and writes it to the object's Text, or offers it to the
 * registered sinks in order until one accepts. Enabling subscribes to language changes and writes
 * at once; disabling or destroying unsubscribes.
 */
#include "engine/ui/localize.h"

#include <vector>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/l10n/localization.h"
#include "engine/ui/text.h"

namespace eng {

namespace {
struct Sink {
  int id;
  std::function<bool(GameObject*, const std::string&)> fn;
};
std::vector<Sink>& Sinks() {
  static std::vector<Sink> s;
  return s;
}
int g_nextSink = 1;
}  // namespace

void Localize::ReadFields(FieldReader& r) { r.Read("term", term_); }

void Localize::OnEnable() {
  // Drops an earlier subscription, so enabling again cannot leave two listeners.
  Unsubscribe();
  // The callback holds a Ref and tests it, so it does nothing once the component is gone.
  Ref<Localize> self(this);
  listener_.id = Localization::AddLanguageChangedListener([self](const std::string&) {
    if (Localize* l = self.get()) l->OnLocalize();
  });
  OnLocalize();
}

void Localize::OnDisable() { Unsubscribe(); }

void Localize::OnDestroy() { Unsubscribe(); }

void Localize::Unsubscribe() {
  // A negative id means not subscribed, so OnDisable followed by OnDestroy removes the listener
  // once.
  if (listener_.id < 0) return;
  Localization::RemoveLanguageChangedListener(listener_.id);
  listener_.id = -1;
}

void Localize::set_term(std::string term) {
  term_ = std::move(term);
  if (isActiveAndEnabled()) OnLocalize();
}

void Localize::OnLocalize() {
  GameObject* go = gameObject();
  if (!go || term_.empty()) return;
  const std::string text = Localization::Localize(term_);
  if (Text* t = go->GetComponent<Text>()) {
    t->set_text(text);
    return;
  }
  // Walks a copy, since a sink may add or remove sinks while it runs.
  for (auto sinks = Sinks(); auto& s : sinks)
    if (s.fn && s.fn(go, text)) return;
  if (!warned_) {
    warned_ = true;
    LogWarning("Localize on '{}': no text on the object for term '{}'", go->name(), term_);
  }
}

int Localize::AddTextSink(std::function<bool(GameObject*, const std::string&)> sink) {
  Sinks().push_back({g_nextSink, std::move(sink)});
  return g_nextSink++;
}

void Localize::RemoveTextSink(int id) {
  std::erase_if(Sinks(), [id](const Sink& s) { return s.id == id; });
}

}  // namespace eng
