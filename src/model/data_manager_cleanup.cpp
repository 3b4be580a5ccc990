// Clean-up run once after a plan is opened.

#include "model/data_manager.h"
#include "model/plan_names.h"

#include <cstring>

bool DataManager::CleanUpLegacyEstimates()
{
    // Older writers stored "no baseline" as ORIGINALESTIMATION="-1.0"; today the attribute is
    // simply absent. Only that exact text is dropped: "-1" or "-1.00" were never written by them.
    bool changed = false;
    for (XmlNode task : DescendantElements(GetDocumentElement(), PlanNames::Task)) {
        xmlAttr *attr = xmlHasProp(task, BAD_CAST PlanNames::OriginalEstimation.text);
        if (!attr)
            continue;
        xmlChar *value = xmlNodeListGetString(task->doc, attr->children, 1);
        const bool legacy = value && std::strcmp(reinterpret_cast<const char *>(value), "-1.0") == 0;
        if (value)
            xmlFree(value);
        if (legacy) {
            xmlRemoveProp(attr);
            changed = true;
        }
    }
    return changed;
}
