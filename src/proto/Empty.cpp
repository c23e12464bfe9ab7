// Placeholder so the protocol library has a source before any message file exists.
namespace proto_placeholder { int unused = 0; }
