#pragma once
// The demo group: beside the demo contractor, an equipment company whose fiscal year starts in July
// and a property company on the calendar year, each in its own company folder and in the
// installation's company list, and in the contractor's books a multi-company statement format that
// consolidates the three — so that a fresh installation can try the consolidated statements.

#include <string>
#include <vector>

#include "host/installation/installation_folders.h"
#include "runtime/values/field_types.h"

namespace qrv {

inline constexpr const char* kDemoEquipmentId = "EQUIP";
inline constexpr const char* kDemoPropertiesId = "PROP";
inline constexpr const char* kDemoGroupFormatName = "Summit Ridge Group - Consolidated";

struct AddedDemoCompany {
    std::string id, name;
    int accounts = 0, periods = 0;
};

// Adds the two companies and the format. std::runtime_error when the installation does not exist,
// holds either company already, or a folder or record cannot be written.
std::vector<AddedDemoCompany> addDemoGroup(const InstallationFolders& folders, Date today);

}  // namespace qrv
