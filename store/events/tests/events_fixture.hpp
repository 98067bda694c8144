#pragma once
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::store::test {

class DbTest : public FreshDbTest {};

}  // namespace qv::store::test
