/*
 * Finds a stored resource by scanning the table; the first match wins, and the pointer refers to
 * the table's own entry.
 */
#include "map_resources.h"

const MapResource* FindMapResource(std::string_view type, int id) {
    for (const MapResource& resource : MapResources()) {
        if (resource.type == type && resource.id == id) {
            return &resource;
        }
    }
    return nullptr;
}
