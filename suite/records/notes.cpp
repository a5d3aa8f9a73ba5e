/*
 * Defines the descriptors of NOTES and IMAGES from their field lists.
 */
#include "suite/records/notes.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(NOTESRecord, "NOTES", "NOTE", Store::Company, QRV_NOTES_RECORD)

QRV_RECORD_DESCRIPTOR(IMAGESRecord, "IMAGES", "IMG", Store::Company, QRV_IMAGES_RECORD)

}  // namespace qrv
