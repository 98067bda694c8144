#pragma once
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::store::test {

class ChatDbTest : public FreshDbTest {};

}  // namespace qv::store::test
