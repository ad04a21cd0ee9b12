// Placeholder until the first module of this folder exists.
namespace mulvorak {}
