#pragma once
// The companies a multi-company format takes in (GLCCOMP, in file order), each with its name and
// data folder from the installation's company list (COMPANY); a company missing from the list
// keeps a blank folder, and the gathering names it.

#include <cstdint>
#include <vector>

#include "multicompany/company_gathering.h"

namespace qrv {

std::vector<CompanyToGather> companiesOfFormat(uint16_t format);

}  // namespace qrv
