#pragma once
// The alert keys of a window or a control: keys the procedure wants to hear of, each in a slot
// (1 to 255) so that a procedure and a helper can each keep their own.

#include <map>

namespace qrv {

class AlertKeys {
public:
    void add(int key, int slot = 0) {  // slot 0: the first free slot
        if (slot == 0) {
            slot = 1;
            while (keys_.count(slot) && slot < 255) ++slot;
        }
        keys_[slot] = key;
    }
    void clear(int slot) { keys_.erase(slot); }
    void clearAll() { keys_.clear(); }
    bool has(int key) const {
        for (const auto& [slot, k] : keys_)
            if (k == key) return true;
        return false;
    }

private:
    std::map<int, int> keys_;  // slot -> key
};

}  // namespace qrv
