/*
 * Turns outgoing requests and incoming shared models into XML elements and appends them to one
 * recording file. The constructor creates the file and writes the opening root tag and the content
 * definitions. After that each filter call builds an Element, a small document of its own, and
 * passes it to Write, and the destructor adds the closing tag. CreateSession and the filters that
 * decode payloads use the options kept by Setup, so Setup must run before them.
 */
#include "pipeline/device/CommandPipelineRecorder.h"

#include <pugixml.hpp>

#include "service/commands/ModelCommand.h"
#include "service/content/ContentDefinition.h"
#include "service/host/SharedModelManager.h"
#include "service/serialization/ISerializer.h"
#include "service/session/IGameEntryPoint.h"

namespace Lumo::Sdk {
namespace {

/// The token is the player's credential, and recordings get passed around.
constexpr std::string_view c_tokenMask = "********";

using Attributes = std::initializer_list<std::pair<const char*, FormatArgument>>;

void AddAttributes(pugi::xml_node node, Attributes attributes) {
    for (const auto& [name, value] : attributes) node.append_attribute(name) = value.ToString().c_str();
}

void AddChildren(pugi::xml_node node, const char* name, const List<std::string>& texts) {
    for (const std::string& text : texts) node.append_child(name).text() = text.c_str();
}

}  // namespace

/// One child of the recording's root.
class CommandPipelineRecorder::Element {
    // Node is only a handle into this document, so the document must be declared first and live as
    // long as the node is used.
    pugi::xml_document _document;

public:
    pugi::xml_node Node;

    Element(const char* name, Attributes attributes) : Node(_document.append_child(name)) {
        AddAttributes(Node, attributes);
    }

    // Sequence and Time are put in by the other constructor, so they come ahead of the attributes
    // of the particular request.
    Element(const char* name, const CommandPipelineBuilderBase& request, Attributes attributes)
        : Element(name, {{"Sequence", request.SequenceNumber}, {"Time", request.Time}}) {
        AddAttributes(Node, attributes);
    }

    /// The writer splits the section wherever the text would end it.
    void AddJson(ByteView json) { Node.append_child(pugi::node_cdata).set_value(std::string(AsText(json)).c_str()); }
};

CommandPipelineRecorder::CommandPipelineRecorder(const IClientGameEntryPoint& game, const Path& file,
                                                 int64_t startTime) {
    // An earlier recording is refused rather than overwritten or continued, since a second root
    // element would make the file invalid XML.
    if (exists(file)) throw IOException(Format("The file '{0}' already exists.", file.native()));
    Files::Write(file, {});
    _recordingOutput.open(file, std::ios::app);
    // The root tag is written as plain text because its children arrive one at a time. A document
    // printed by the library would be closed at once.
    _recordingOutput << Format("<Recording Time=\"{0}\">\n", startTime);

    Element definitions("ContentDefinitions", {});
    for (const ContentDefinition& definition : game.ContentDefinitions()) {
        pugi::xml_node node = definitions.Node.append_child("ContentDefinition");
        AddAttributes(node, {{"LoadType", definition.Load}});
        node.text() = definition.Type.c_str();
    }
    Write(definitions);
}

CommandPipelineRecorder::~CommandPipelineRecorder() {
    // The file is well-formed XML only once this line is written; until then the root element
    // stays open.
    _recordingOutput << "</Recording>\n";
}

Optional<Bytes> CommandPipelineRecorder::CreateSession(Optional<Bytes> deviceToken) {
    // A null token and an empty one are recorded alike, as an empty attribute. The mask shows only
    // that a token was there.
    const bool hasToken = deviceToken && !deviceToken->empty();
    Element session("CreateSession", {{"DeviceToken", hasToken ? c_tokenMask : ""}});
    const pugi::xml_node options = session.Node.append_child("PipelineOptions");
    AddAttributes(options, {{"ServerEndPoint", _options.ServerEndpoint},
                            {"ServerPort", _options.ServerPort},
                            {"GameCode", _options.GameCode},
                            {"GameVersion", _options.GameVersion},
                            {"DeviceModel", _options.DeviceModel},
                            {"DeviceOperatingSystem", _options.DeviceOperatingSystem}});
    AddChildren(options, "ExternalServiceName", _options.ExternalServiceNames);
    Write(session);
    // The token goes back as it came in; the mask is only for the file.
    return deviceToken;
}

void CommandPipelineRecorder::FilterCommand(CommandBuilder& builder) {
    // The payload is decoded to learn the command's type and then serialized again as readable
    // JSON. The builder keeps its own bytes, so the frame is not affected.
    const auto command = _options.Serializer->DeserializeWithType<ModelCommand>(builder.CommandPayload);
    Element element("Command", builder, {{"Type", command->GetType().FullName()}});
    element.AddJson(_options.Serializer->Serialize(*command));
    Write(element);
}

void CommandPipelineRecorder::FilterContentLoad(ContentLoadBuilder& builder) {
    // The braces build a temporary Element that lives until Write returns. ClientOnly tells the
    // two load types apart: the builder's default, LoadContent, gives false.
    Write({"LoadContent",
           builder,
           {{"ClientOnly", builder.LoadType == PlatformCommand::LoadContentClientOnly},
            {"DefinitionType", builder.Request.Type},
            {"Path", builder.Request.Path},
            {"TransactionId", builder.TransactionId}}});
}

void CommandPipelineRecorder::FilterModelLoad(ModelLoadBuilder& builder) {
    // A request without a checksum is recorded as if the checksum were empty bytes.
    Write({"LoadModel", builder, {{"Id", builder.ModelId}, {"Checksum", ToHex(builder.Checksum.value_or(Bytes()))}}});
}

void CommandPipelineRecorder::FilterDiscovery(DiscoveryBuilder& builder) {
    const Element element("Discover", builder,
                          {{"QueryName", builder.QueryName},
                           {"TypeName", builder.TypeName},
                           {"DiscoveryType", builder.Request.Type},
                           {"DiscoveryPath", builder.Request.Path},
                           {"TransactionId", builder.TransactionId}});
    // The element is const, but its node is a handle copied into the call, so children can still
    // be added.
    AddChildren(element.Node, "Parameter", builder.Parameters);
    Write(element);
}

void CommandPipelineRecorder::FilterGetDiscoverable(GetDiscoverableBuilder& builder) {
    const Element element("GetDiscoverable", builder,
                          {{"DiscoveryType", builder.Request.Type},
                           {"DiscoveryPath", builder.Request.Path},
                           {"TransactionId", builder.TransactionId}});
    AddChildren(element.Node, "Id", builder.Ids);
    Write(element);
}

void CommandPipelineRecorder::FilterIncomingSharedModel(ModelWrapper& model) {
    // An empty payload has no type or JSON to extract, so it is recorded with the id, an empty
    // type and no content.
    const bool hasModel = !model.Payload.empty();
    const std::string type = hasModel ? _options.Serializer->ExtractType(model.Payload).FullName() : "";
    Element element("IncomingSharedModel", {{"Id", model.Id}, {"Type", type}});
    if (hasModel) element.AddJson(_options.Serializer->ExtractPayload(model.Payload));
    Write(element);
}

void CommandPipelineRecorder::Write(const Element& element) {
    // Depth 1 indents the element by one step of two spaces, which places it visibly under the
    // root tag written by hand.
    constexpr unsigned depth = 1;
    element.Node.print(_recordingOutput, "  ", pugi::format_indent, pugi::encoding_utf8, depth);
    // Flushing after each element hands it to the system at once, so what was recorded so far is
    // not lost in the stream's buffer if the application ends abruptly.
    _recordingOutput.flush();
}

}  // namespace Lumo::Sdk
