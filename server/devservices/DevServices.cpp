#include "DevServices.h"

#include <memory>

#include "GraphApi.h"
#include "QuilloUsers.h"
#include "VorrelPayPage.h"
#include "VorrelPortal.h"

namespace devservices {

void mountDevServices(httplib::Server& server, const DevServicesConfig& config) {
    // The handlers share ownership of the services, which live as long as the routes.
    const auto portal = std::make_shared<VorrelPortal>(config);
    portal->mount(server, "/dev/vorrel");
    VorrelPayPage::mount(std::make_shared<VorrelPayPage>(portal), server, "/dev/vorrel");
    std::make_shared<QuilloUsers>()->mount(server, "/dev/quillo");
    std::make_shared<GraphApi>()->mount(server, "/dev/graph");
}

} // namespace devservices
