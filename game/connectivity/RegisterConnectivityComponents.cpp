/*
 * Turns a template's component entry into a CheckInternetConnection on the object being built.
 * Registration ties the component name to a function that reads the address and the time-out,
 * checks them and then adds the component.
 */
#include "game/connectivity/RegisterConnectivityComponents.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpsAddress.h"
#include "game/connectivity/CheckInternetConnection.h"

namespace game {
namespace {

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;

void AddCheckInternetConnection(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    const std::string url = fields.Text("url", CheckInternetConnection::kDefaultUrl);
    // An entry without "url" gets the default address, which is https and so passes this test.
    if (!engine::HttpsAddress::IsHttps(url)) {
        fields.Fail("url", "needs an https address, found \"" + url + "\"");
    }
    const float timeOut =
        fields.Positive("timeOutSeconds", CheckInternetConnection::kDefaultTimeOutSeconds);
    fields.Finish();
    object.AddComponent<CheckInternetConnection>(url, timeOut);
}

}  // namespace

void RegisterConnectivityComponents(engine::ComponentRegistry& registry) {
    registry.Register("CheckInternetConnection", AddCheckInternetConnection);
}

}  // namespace game
