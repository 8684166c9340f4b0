#pragma once
// Sounds: a file played asynchronously. Playing never waits and never reports:
// a missing or unplayable file, or a machine without sound, plays nothing.
#include <QString>

#include <memory>

class Suoni {
public:
    virtual ~Suoni() = default;
    virtual void Riproduci(const QString& file) = 0;
};

// Plays a file through the sounds in use (none installed: nothing plays).
void RiproduciSuono(const QString& file);
void ImpostaSuoni(std::unique_ptr<Suoni> suoni);
