// An envelope that hands every call to a real one, for tests that act at
// one moment of the step (as the envelope is opened, before or after it is
// unpacked) by overriding that call alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/envelope/envelope.h"

namespace ombrel::testing {

class ForwardingEnvelope : public Envelope {
 public:
  explicit ForwardingEnvelope(std::unique_ptr<Envelope> real) : real_(std::move(real)) {}
  bool OpenEnvelope(const std::string& path) override { return real_->OpenEnvelope(path); }
  bool ExtractTo(const std::string& folder, int32_t flags) override { return real_->ExtractTo(folder, flags); }
  FileDescriptor TakeExtracted(std::size_t index) override { return real_->TakeExtracted(index); }
  const EnvelopeDocuments& Documents() const override { return real_->Documents(); }
  std::optional<Error> Failure() const override { return real_->Failure(); }

 private:
  std::unique_ptr<Envelope> real_;
};

}  // namespace ombrel::testing
