/*
 * Registers the template's model id as its one serialized field.
 */
#include "progress/RotavoModel.h"

namespace rotavo {

void RotavoModel::Reflect(platform::Fields& fields) {
    fields.Field("rotavoId", rotavoId);
}

}  // namespace rotavo
