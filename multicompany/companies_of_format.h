#pragma once
// The companies a multi-company format takes in (GLCCOMP, in file order), each with its name and
// data folder from the installation's company list (COMPANY); a company missing from the list
// keeps a blank folder, and the gathering names it. The designer lists the format's companies and
// the companies of the installation it does not take in yet.

#include <cstdint>
#include <string>
#include <vector>

#include "multicompany/company_gathering.h"

namespace qrv {

std::vector<CompanyToGather> companiesOfFormat(uint16_t format);

// A company as the designer's company lists show it.
struct ListedCompany {
    std::string id;  // GLC:COMPANYID / QCOMPANYID
    std::string name;  // COM:CompanyName (blank when the company is no longer listed)
    std::string revision;  // COM:REVISION with one decimal ("Data Rev.")
};

// The installation's companies the format does not take in, by company id.
std::vector<ListedCompany> companiesAvailableTo(uint16_t format);
// The format's companies, in file order.
std::vector<ListedCompany> companiesIncludedIn(uint16_t format);

}  // namespace qrv
