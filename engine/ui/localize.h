#pragma once
// Shows the translation of a term in the Text on its object: when enabled and at every
// change of language, for as long as it stays enabled.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace eng {

class Localize : public Component {
 public:
  ENG_COMPONENT(Localize)
  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const std::string& term() const { return term_; }
  // Takes effect at once while enabled.
  void set_term(std::string term);
  // Writes the translation now.
  void OnLocalize();

  // Other text components (a world-space text mesh, say) can take translations too: a sink
  // returns true when it found its text on the object and set it.
  static int AddTextSink(std::function<bool(GameObject*, const std::string& text)> sink);
  static void RemoveTextSink(int id);

 private:
  // The listener id belongs to this instance only; copies start unsubscribed.
  struct ListenerId {
    int id = -1;
    ListenerId() = default;
    ListenerId(const ListenerId&) {}
    ListenerId& operator=(const ListenerId&) { return *this; }
  };
  void Unsubscribe();

  std::string term_;
  ListenerId listener_;
  bool warned_ = false;
};

}  // namespace eng
