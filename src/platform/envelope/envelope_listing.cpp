/*
 * Turns the raw bytes of ENVELOPE.XML into the list of its documents, or refuses with a reason.
 * Parse decodes the bytes to text and checks them in order of cost: bad characters, too many
 * elements and attributes, then parsing, exactly one root, and that root being ENVELOPE. Only
 * after every check passes does it copy each DOCUMENT child's attributes into documents_. Item
 * then reads that list by zero-based index.
 */
#include "platform/envelope/envelope_listing.h"

#include <algorithm>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "platform/envelope/envelope_limits.h"
#include "platform/errors/error.h"
#include "platform/xml/xml_character_fault.h"
#include "platform/xml/xml_markup_count.h"
#include "platform/xml/xml_single_root.h"
#include "platform/xml/xml_text_decoder.h"

namespace ombrel {

namespace {

// Every refusal in Parse returns through here, so the reason is stored only when the caller gave
// somewhere to put it, and the result is nullopt either way.
std::optional<EnvelopeListing> Refuse(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

std::optional<EnvelopeListing> EnvelopeListing::Parse(std::string_view bytes, std::string* why) {
  std::string text = DecodeXmlText(bytes);
  if (const CharacterFault fault = FindCharacterFault(text); fault != CharacterFault::kNone) {
    return Refuse(why, std::string("ENVELOPE.XML ") + CharacterFaultText(fault));
  }
  // Counted on the text before pugixml builds any tree, so an oversized listing is refused without
  // paying the memory of parsed nodes.
  if (CountElementsAndAttributes(text, kMaxListingElements) > kMaxListingElements) {
    return Refuse(why, "ENVELOPE.XML has too many elements and attributes (over " +
                           std::to_string(kMaxListingElements) + ")");
  }
  pugi::xml_document document;
  // Parses inside text's own buffer and alters it, so the nodes point into text; the attribute
  // strings are copied out below while text is still alive.
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(
      text.data(), text.size(), pugi::parse_default | kStrictRootOptions, pugi::encoding_utf8);
  if (!parsed) {
    return Refuse(why, std::string("ENVELOPE.XML is not well-formed: ") + parsed.description() +
                           " at offset " + std::to_string(parsed.offset));
  }
  if (!HasSingleRoot(document)) {
    return Refuse(why, "ENVELOPE.XML is not well-formed: not exactly one root element");
  }
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "ENVELOPE") {
    return Refuse(why, "ENVELOPE.XML has no ENVELOPE root element");
  }
  EnvelopeListing listing;
  // Only DOCUMENT children of the root are listed, in the order they appear; any other child is
  // ignored, and each document keeps its attributes in their given order, repeats included.
  for (const pugi::xml_node node : root.children("DOCUMENT")) {
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const pugi::xml_attribute attribute : node.attributes()) {
      attributes.emplace_back(attribute.name(), attribute.value());
    }
    listing.documents_.emplace_back(std::move(attributes));
  }
  return listing;
}

const EnvelopeDocument& EnvelopeListing::Item(std::size_t index) const {
  // An index from documents_.size() upward, such as 3 for a listing of three documents, raises the
  // subscript error rather than reading past the end.
  if (index >= documents_.size()) throw Error::SubscriptOutOfRange("EnvKit.Envelope");
  return documents_[index];
}

}  // namespace ombrel
